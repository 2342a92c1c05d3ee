/*
 * Puts the title and the ending on the sinks switched on, each framed its own way, and widens a
 * line once for all of them.
 */
#include "compose/run_outputs.h"

#include "text/short_string.h"

namespace vorkel {
namespace {

// Adds no line end itself, so framing.after must carry it: a printer title "Loppu" with indent 3
// goes out as three blanks, "Loppu", then "\n\r\n".
template <typename Sink>
void WriteFramed(Sink& sink, const Framing& framing, std::string_view text, int indent) {
  if (!framing.before.empty()) sink.Write(framing.before);
  platform::ShortString blanks;
  blanks.AppendRepeated(' ', indent);
  sink.Write(blanks.View());
  sink.Write(text);
  sink.Write(framing.after);
}

}  // namespace

void RunOutputs::WriteWithDoubledBlanks(platform::ShortString& line,
                                        platform::ShortString::DoubledBlanks doubled) {
  // Widens the caller's own line, so it stays widened after the call.
  line.DoubleBlanks(doubled);
  WriteLine(line.View());
}

void RunOutputs::WriteTitle(const platform::ShortString& title, int indent) {
  // WriteHeading centres the title itself, so indent is not used here.
  if (screen_ != nullptr) screen_->WriteHeading(title.View());
  Speak(title);
  if (printer_ != nullptr) WriteFramed(*printer_, PrinterSink::kTitle, title.View(), indent);
  if (disk_ != nullptr) WriteFramed(*disk_, DiskSink::kTitle, title.View(), indent);
  if (screen_ != nullptr) screen_->Write(ScreenSink::kAfterHeading);
}

void RunOutputs::WriteEnding(const platform::ShortString& ending, int indent) {
  Speak(ending);
  if (screen_ != nullptr) WriteFramed(*screen_, ScreenSink::kEnding, ending.View(), indent);
  if (printer_ != nullptr) WriteFramed(*printer_, PrinterSink::kEnding, ending.View(), indent);
  // After a failed write the sink drops the remaining pieces itself.
  if (disk_ != nullptr) WriteFramed(*disk_, DiskSink::kEnding, ending.View(), indent);
}

}  // namespace vorkel

#include "compose/run_outputs.h"

#include "text/short_string.h"

namespace vorkel {
namespace {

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

void RunOutputs::WriteTitle(std::string_view title, int indent) {
  if (printer_ != nullptr) WriteFramed(*printer_, PrinterSink::kTitle, title, indent);
  if (disk_ != nullptr) WriteFramed(*disk_, DiskSink::kTitle, title, indent);
}

void RunOutputs::WriteEnding(std::string_view ending, int indent) {
  if (screen_ != nullptr) WriteFramed(*screen_, ScreenSink::kEnding, ending, indent);
  if (printer_ != nullptr) WriteFramed(*printer_, PrinterSink::kEnding, ending, indent);
  if (disk_ != nullptr) WriteFramed(*disk_, DiskSink::kEnding, ending, indent);
}

}  // namespace vorkel

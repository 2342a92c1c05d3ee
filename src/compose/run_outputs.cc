#include "compose/run_outputs.h"

#include "platform/console.h"
#include "platform/printer_port.h"
#include "platform/short_string.h"
#include "platform/text_file.h"
#include "program/program.h"

namespace vorkel {
namespace {

// The screen's title is its heading on row 2, written by the run itself.
constexpr Framing kScreenEnding = {"\r\n", "\n\n\r\n"};
constexpr Framing kPrinterTitle = {"", "\n\r\n"};
constexpr Framing kPrinterEnding = {"\n\r\n", "\n\n\n\n\r\n"};
constexpr Framing kDiskTitle = {"", "\n\r\n"};
constexpr Framing kDiskEnding = {"\n\n\r\r\n", "\r\n"};

void WriteFramed(LineSink& sink, const Framing& framing, std::string_view text, int indent) {
  if (!framing.before.empty()) sink.Write(framing.before);
  platform::ShortString blanks;
  blanks.AppendRepeated(' ', indent);
  sink.Write(blanks.View());
  sink.Write(text);
  sink.Write(framing.after);
}

}  // namespace

ScreenSink::ScreenSink(platform::Console& console)
    : LineSink(nullptr, kScreenEnding), console_(console) {}

void ScreenSink::Write(std::string_view text) {
  console_.Write(text);
}

void ScreenSink::WriteLine(std::string_view line) {
  console_.Write(line);
  console_.WriteLineEnd();
}

PrinterSink::PrinterSink(platform::PrinterPort& port)
    : LineSink(&kPrinterTitle, kPrinterEnding), port_(port) {}

void PrinterSink::Write(std::string_view text) {
  port_.Write(text);
}

void PrinterSink::WriteLine(std::string_view line) {
  port_.Write(line);
  port_.Write("\r\n");
}

DiskSink::DiskSink(platform::TextFile& file, bool& failed)
    : LineSink(&kDiskTitle, kDiskEnding), file_(file), failed_(failed) {}

void DiskSink::Create() {
  file_.Rewrite();
  CheckDisk();
}

void DiskSink::Write(std::string_view text) {
  if (failed_) return;
  file_.Write(text);
  CheckDisk();
}

void DiskSink::WriteLine(std::string_view line) {
  if (failed_) return;
  file_.Write(line);
  file_.WriteLineEnd();
  CheckDisk();
}

void DiskSink::Close() {
  file_.Close();
  CheckDisk();
}

void DiskSink::CheckDisk() {
  if (file_.IoResult() != 0) failed_ = true;
}

void RunOutputs::WriteTitle(std::string_view title, int indent) {
  for (int i = 0; i < count_; ++i) {
    if (const Framing* framing = sinks_[i]->TitleFraming()) {
      WriteFramed(*sinks_[i], *framing, title, indent);
    }
  }
}

void RunOutputs::WriteEnding(std::string_view ending, int indent) {
  for (int i = 0; i < count_; ++i) {
    WriteFramed(*sinks_[i], sinks_[i]->EndingFraming(), ending, indent);
  }
}

ProgramOutputs::ProgramOutputs(Program& p)
    : screen_(p.console),
      printer_(p.Lst),
      disk_(p.DiskFile, p.run.DiskFailed),
      disk_on_(p.settings.ToDisk) {
  if (p.settings.ToScreen) outputs_.Add(screen_);
  if (p.settings.ToPrinter) outputs_.Add(printer_);
  if (disk_on_) outputs_.Add(disk_);
}

}  // namespace vorkel

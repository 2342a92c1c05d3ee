#pragma once
// A run's outputs: the screen, the printer and the disk file, each a sink that ends a line in its
// own way and frames the title and the ending in its own way, and one fan-out that hands every
// line, the title and the ending to the sinks switched on. The disk sink stops writing once a
// write of the run has failed.
#include <string_view>

#include "platform/printer_port.h"
#include "platform/text_file.h"
#include "program/program.h"
#include "terminal/console.h"

namespace vorkel {

// What one output writes before and after a centred text (the title, the ending) and its indent.
struct Framing {
  std::string_view before;
  std::string_view after;
};

// The screen: lines end with the console's line end. Its title is the heading on row 2, which the
// run writes itself, so it frames only the ending.
class ScreenSink {
 public:
  static constexpr Framing kEnding = {"\r\n", "\n\n\r\n"};

  explicit ScreenSink(platform::Console& console) : console_(console) {}
  void Write(std::string_view text) { console_.Write(text); }
  void WriteLine(std::string_view line) {
    console_.Write(line);
    console_.WriteLineEnd();
  }

 private:
  platform::Console& console_;
};

// The printer port: lines end with CR LF.
class PrinterSink {
 public:
  static constexpr Framing kTitle = {"", "\n\r\n"};
  static constexpr Framing kEnding = {"\n\r\n", "\n\n\n\n\r\n"};

  explicit PrinterSink(platform::PrinterPort& port) : port_(port) {}
  void Write(std::string_view text) { port_.Write(text); }
  void WriteLine(std::string_view line) {
    port_.Write(line);
    port_.Write("\r\n");
  }

 private:
  platform::PrinterPort& port_;
};

// The disk file: lines end with CR LF. Nothing is written after a create or write of this run has
// failed; a failure sets failed.
class DiskSink {
 public:
  static constexpr Framing kTitle = {"", "\n\r\n"};
  static constexpr Framing kEnding = {"\n\n\r\r\n", "\r\n"};

  DiskSink(platform::TextFile& file, bool& failed) : file_(file), failed_(failed) {}
  // Creates the file anew (emptied).
  void Create() {
    file_.Rewrite();
    CheckDisk();
  }
  void Write(std::string_view text) {
    if (failed_) return;
    file_.Write(text);
    CheckDisk();
  }
  void WriteLine(std::string_view line) {
    if (failed_) return;
    file_.WriteLine(line);
    CheckDisk();
  }
  void Close() {
    file_.Close();
    CheckDisk();
  }

 private:
  void CheckDisk() {
    if (file_.IoResult() != 0) failed_ = true;
  }

  platform::TextFile& file_;
  bool& failed_;
};

// The sinks switched on; each line goes to the screen, the printer and the disk, in that order.
class RunOutputs {
 public:
  void AddScreen(ScreenSink& sink) { screen_ = &sink; }
  void AddPrinter(PrinterSink& sink) { printer_ = &sink; }
  void AddDisk(DiskSink& sink) { disk_ = &sink; }
  DiskSink* Disk() const { return disk_; }

  // The line on every sink, each with its own line end.
  void WriteLine(std::string_view line) {
    if (screen_ != nullptr) screen_->WriteLine(line);
    if (printer_ != nullptr) printer_->WriteLine(line);
    if (disk_ != nullptr) disk_->WriteLine(line);
  }
  // The title, indent blanks in, on every sink that frames it (the printer and the disk).
  void WriteTitle(std::string_view title, int indent);
  // The ending, indent blanks in, on every sink.
  void WriteEnding(std::string_view ending, int indent);

 private:
  ScreenSink* screen_ = nullptr;
  PrinterSink* printer_ = nullptr;
  DiskSink* disk_ = nullptr;
};

// The program's sinks, and the fan-out over those that the settings switch on.
class ProgramOutputs {
 public:
  explicit ProgramOutputs(Program& p)
      : screen_(p.console), printer_(p.Lst), disk_(p.DiskFile, p.run.DiskFailed) {
    if (p.settings.ToScreen) outputs_.AddScreen(screen_);
    if (p.settings.ToPrinter) outputs_.AddPrinter(printer_);
    if (p.settings.ToDisk) outputs_.AddDisk(disk_);
  }
  ProgramOutputs(const ProgramOutputs&) = delete;
  ProgramOutputs& operator=(const ProgramOutputs&) = delete;

  RunOutputs& Fanout() { return outputs_; }

 private:
  ScreenSink screen_;
  PrinterSink printer_;
  DiskSink disk_;
  RunOutputs outputs_;
};

}  // namespace vorkel

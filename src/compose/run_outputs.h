#pragma once
// A run's outputs: the screen, the synthesizer, the printer and the disk file, each a sink that
// ends a line in its own way and frames the title and the ending in its own way, and one fan-out
// that hands the title, every line, every spoken phrase and the ending to the sinks switched on.
// The disk sink stops writing once a write of the run has failed.
#include <cstdint>
#include <string_view>

#include "devices/speech.h"
#include "platform/printer_port.h"
#include "platform/text_file.h"
#include "program/console_routines.h"
#include "program/program.h"
#include "terminal/console.h"
#include "text/short_string.h"

namespace vorkel {

// What one output writes before and after a centred text (the title, the ending) and its indent.
struct Framing {
  std::string_view before;
  std::string_view after;
};

// The screen: lines end with the console's line end. Its title is the heading, centred on row 2
// of the cleared screen; the text starts on row 4, after kAfterHeading.
class ScreenSink {
 public:
  static constexpr std::uint8_t kHeadingRow = 2;
  static constexpr std::string_view kAfterHeading = "\r\n\r\n";
  static constexpr Framing kEnding = {"\r\n", "\n\n\r\n"};

  explicit ScreenSink(Program& p) : p_(p) {}
  void WriteHeading(std::string_view title) { WriteCentered(p_, kHeadingRow, title); }
  void Write(std::string_view text) { p_.console.Write(text); }
  void WriteLine(std::string_view line) {
    p_.console.Write(line);
    p_.console.WriteLineEnd();
  }

 private:
  Program& p_;
};

// The synthesizer on the printer port: each text spoken whole.
class SpeechSink {
 public:
  explicit SpeechSink(Program& p) : p_(p) {}
  void Speak(const platform::ShortString& text) { vorkel::Speak(p_, text); }

 private:
  Program& p_;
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
  void WriteWidenedLine(const platform::ShortString& line,
                        const platform::ShortString::BlankRun* runs, int count) {
    if (failed_) return;
    file_.WriteWidenedLine(line, runs, count);
    CheckDisk();
  }
  void WriteDoubledLine(const platform::ShortString& line,
                        platform::ShortString::DoubledBlanks doubled, bool printable_ascii) {
    if (failed_) return;
    file_.WriteDoubledLine(line, doubled, printable_ascii);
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
  void AddSpeech(SpeechSink& sink) { speech_ = &sink; }
  void AddPrinter(PrinterSink& sink) { printer_ = &sink; }
  void AddDisk(DiskSink& sink) { disk_ = &sink; }
  DiskSink* Disk() const { return disk_; }

  // The line on every sink, each with its own line end.
  void WriteLine(std::string_view line) {
    if (screen_ != nullptr) screen_->WriteLine(line);
    if (printer_ != nullptr) printer_->WriteLine(line);
    if (disk_ != nullptr) disk_->WriteLine(line);
  }
  // The line with the blank runs inserted (as ShortString::InsertBlankRuns does) on every sink;
  // a disk file alone gets it widened as it is written, line itself unchanged. Otherwise line
  // is widened.
  void WriteWidenedLine(platform::ShortString& line, const platform::ShortString::BlankRun* runs,
                        int count) {
    if (DiskAlone()) {
      disk_->WriteWidenedLine(line, runs, count);
      return;
    }
    line.InsertBlankRuns(runs, count);
    WriteLine(line.View());
  }
  // The same for doubled blanks (as ShortString::DoubleBlanks does); printable_ascii tells that
  // the line is known to hold only printable ASCII.
  void WriteDoubledLine(platform::ShortString& line, platform::ShortString::DoubledBlanks doubled,
                        bool printable_ascii) {
    if (DiskAlone()) {
      disk_->WriteDoubledLine(line, doubled, printable_ascii);
      return;
    }
    WriteWithDoubledBlanks(line, doubled);
  }
  bool Speaks() const { return speech_ != nullptr; }
  // A phrase spoken, when the synthesizer is on.
  void Speak(const platform::ShortString& phrase) {
    if (speech_ != nullptr) speech_->Speak(phrase);
  }
  // The title on every sink: the screen's heading, spoken while it shows, then indent blanks in
  // on the printer and the disk; the screen's text starts after them.
  void WriteTitle(const platform::ShortString& title, int indent);
  // The ending, spoken first, then indent blanks in on every sink that writes.
  void WriteEnding(const platform::ShortString& ending, int indent);

 private:
  // The disk file is the only sink of lines: a widened line goes straight into it.
  bool DiskAlone() const { return screen_ == nullptr && printer_ == nullptr && disk_ != nullptr; }
  // The line widened, then written to every sink.
  void WriteWithDoubledBlanks(platform::ShortString& line,
                              platform::ShortString::DoubledBlanks doubled);

  ScreenSink* screen_ = nullptr;
  SpeechSink* speech_ = nullptr;
  PrinterSink* printer_ = nullptr;
  DiskSink* disk_ = nullptr;
};

// The program's sinks, and the fan-out over those that the settings switch on.
class ProgramOutputs {
 public:
  explicit ProgramOutputs(Program& p)
      : screen_(p), speech_(p), printer_(p.Lst), disk_(p.DiskFile, p.run.DiskFailed) {
    if (p.settings.ToScreen) outputs_.AddScreen(screen_);
    if (p.settings.ToSynth) outputs_.AddSpeech(speech_);
    if (p.settings.ToPrinter) outputs_.AddPrinter(printer_);
    if (p.settings.ToDisk) outputs_.AddDisk(disk_);
  }
  ProgramOutputs(const ProgramOutputs&) = delete;
  ProgramOutputs& operator=(const ProgramOutputs&) = delete;

  RunOutputs& Fanout() { return outputs_; }

 private:
  ScreenSink screen_;
  SpeechSink speech_;
  PrinterSink printer_;
  DiskSink disk_;
  RunOutputs outputs_;
};

}  // namespace vorkel

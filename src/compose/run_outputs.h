#pragma once
// A run's outputs: the screen, the printer and the disk file, each a sink that ends a line in its
// own way, and one fan-out that hands every line, the title and the ending to the sinks switched
// on. The disk sink stops writing once a write of the run has failed.
#include <array>
#include <cstdint>
#include <string_view>

namespace vorkel {

namespace platform {
class Console;
class PrinterPort;
class TextFile;
}  // namespace platform

struct Program;

// What one output writes before and after a centred text (the title, the ending) and its indent.
struct Framing {
  std::string_view before;
  std::string_view after;
};

class LineSink {
 public:
  explicit LineSink(const Framing* title, const Framing& ending) : title_(title), ending_(ending) {}

  virtual void Write(std::string_view text) = 0;
  // The line, then this sink's line end.
  virtual void WriteLine(std::string_view line) = 0;

  // How the title is framed here; none where the output shows its title its own way.
  const Framing* TitleFraming() const { return title_; }
  const Framing& EndingFraming() const { return ending_; }

 protected:
  ~LineSink() = default;

 private:
  const Framing* title_;
  const Framing& ending_;
};

// The screen: lines end with the console's line end; the title is its heading on row 2.
class ScreenSink final : public LineSink {
 public:
  explicit ScreenSink(platform::Console& console);
  void Write(std::string_view text) override;
  void WriteLine(std::string_view line) override;

 private:
  platform::Console& console_;
};

// The printer port: lines end with CR LF.
class PrinterSink final : public LineSink {
 public:
  explicit PrinterSink(platform::PrinterPort& port);
  void Write(std::string_view text) override;
  void WriteLine(std::string_view line) override;

 private:
  platform::PrinterPort& port_;
};

// The disk file: lines end with CR LF. Nothing is written after a create or write of this run has
// failed; a failure sets failed.
class DiskSink final : public LineSink {
 public:
  DiskSink(platform::TextFile& file, bool& failed);
  // Creates the file anew (emptied).
  void Create();
  void Write(std::string_view text) override;
  void WriteLine(std::string_view line) override;
  void Close();

 private:
  void CheckDisk();

  platform::TextFile& file_;
  bool& failed_;
};

// The sinks switched on, in the order screen, printer, disk.
class RunOutputs {
 public:
  RunOutputs() = default;
  RunOutputs(const RunOutputs&) = delete;
  RunOutputs& operator=(const RunOutputs&) = delete;

  void Add(LineSink& sink) { sinks_[count_++] = &sink; }
  // The line on every sink, each with its own line end.
  void WriteLine(std::string_view line) {
    for (int i = 0; i < count_; ++i) sinks_[i]->WriteLine(line);
  }
  // The title indent blanks in, on every sink that frames it.
  void WriteTitle(std::string_view title, int indent);
  // The ending indent blanks in, on every sink.
  void WriteEnding(std::string_view ending, int indent);

 private:
  std::array<LineSink*, 3> sinks_{};
  int count_ = 0;
};

// The program's sinks, and the fan-out over those that the settings switch on.
class ProgramOutputs {
 public:
  explicit ProgramOutputs(Program& p);
  ProgramOutputs(const ProgramOutputs&) = delete;
  ProgramOutputs& operator=(const ProgramOutputs&) = delete;

  RunOutputs& Fanout() { return outputs_; }
  // The disk file when it is switched on; null otherwise.
  DiskSink* Disk() { return disk_on_ ? &disk_ : nullptr; }

 private:
  ScreenSink screen_;
  PrinterSink printer_;
  DiskSink disk_;
  bool disk_on_;
  RunOutputs outputs_;
};

}  // namespace vorkel

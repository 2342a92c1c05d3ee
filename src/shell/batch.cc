#include "shell/batch.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "compose/generation_run.h"
#include "compose/pick_ahead.h"
#include "phrases/check.h"
#include "phrases/loader.h"
#include "platform/file_names.h"
#include "platform/interrupt.h"
#include "platform/piped_file.h"
#include "platform/room_waiter.h"
#include "platform/seeded_clock.h"
#include "platform/system_reason.h"
#include "platform/writer_thread.h"
#include "program/program.h"
#include "program/settings.h"
#include "shell/error_report.h"
#include "shell/run_trace.h"
#include "terminal/headless_terminal.h"
#include "text/text_form.h"

namespace vorkel {
namespace {

constexpr int kNotConnected = 2;

// Printer and synthesizer are off in a batch run; a write that came here anyway fails.
class UnusedPrinterPort : public platform::PrinterPort {
 public:
  void Write(std::string_view) override { result_ = kNotConnected; }
  int IoResult() override { return std::exchange(result_, 0); }

 private:
  int result_ = 0;
};

struct BatchProgram {
  explicit BatchProgram(std::optional<std::uint64_t> seed)
      : seeded(seed.value_or(0), nullptr),
        clock(seed ? static_cast<platform::Clock&>(seeded) : no_delay) {
    if (PickAhead::Worthwhile()) p.PicksAhead = &picks.emplace();
  }

  // The output's bytes are written on a thread of their own while the run composes; it ends
  // after the program has closed its files.
  platform::WriterThread writer;
  platform::SystemClock system_clock;
  platform::NoDelayClock no_delay{system_clock};
  platform::SeededClock seeded;
  platform::Clock& clock;
  platform::HeadlessTerminal terminal;
  platform::Console console{terminal, clock};
  UnusedPrinterPort lst;
  Program p{console, clock, lst};
  // The run's picks are made on a thread of their own, where it can run beside the run; it ends
  // before the program does.
  std::optional<PickAhead> picks;
};

// phrase_path is the phrase file's path as given, or where a piped one is held.
void ApplySettings(Program& p, const CommandLine& line, std::string_view phrase_path) {
  Settings& s = p.settings;
  const BatchSettings& given = line.settings;
  // The name is a path; only the wildcards stand for the default.
  if (!MeansDefaultPhraseFile(line.argument1)) {
    s.InputFileArgument =
        platform::FileNameFromSystem(phrase_path, platform::ShortString::kCapacity);
    s.InputFileName = s.InputFileArgument.name;
  }
  if (given.SentenceCount) {
    s.BatchSentenceCount = *given.SentenceCount;
    s.SentenceCount = static_cast<std::int16_t>(std::min(*given.SentenceCount, 32767));
  }
  s.ScreenWidth = given.ScreenWidth.value_or(s.ScreenWidth);
  s.LeftMargin = given.LeftMargin.value_or(s.LeftMargin);
  s.RightMargin = given.RightMargin.value_or(s.RightMargin);
  s.ParagraphLength = given.ParagraphLength.value_or(s.ParagraphLength);
  s.StatementPercent = given.StatementPercent.value_or(s.StatementPercent);
  s.LineWidth = DeriveLineWidth(s);
}

constexpr const char* kClosedOutput = "vakiotuloste on suljettu";

// "-" is standard output, as in other programs' --output; "./-" names a file.
bool ToStandardOutput(const CommandLine& line) {
  return line.output.empty() || line.output == "-";
}

void BindOutput(Program& p, const CommandLine& line, int output_fd,
                platform::WriterThread& writer) {
  p.DiskFile.UseWriter(writer);
  if (ToStandardOutput(line)) {
    p.DiskFile.AssignDescriptor(output_fd, "-");
  } else {
    p.DiskFile.Assign(line.output);
    p.DiskFile.SetStallBound(platform::StallMsFromEnvironment());
  }
  p.DiskFile.SetOutputForm(line.encoding == OutputEncoding::kUtf8
                               ? platform::TextFile::OutputForm::kUtf8
                               : platform::TextFile::OutputForm::kCp437);
  p.settings.ToDisk = true;
  p.settings.ToScreen = false;
}

// Why the phrase file would not load, without the screen's capital and in the user's words.
std::string LoadFailure(const Program& p, const LoadResult& load) {
  if (load.status == LoadStatus::kRefused) {
    return "virheellinen lausetiedosto, rivi " + std::to_string(load.line) + ": " +
           platform::GlyphsToUtf8(load.reason);
  }
  return UnreadablePhraseFile(ReadFailureReason(p.PhraseFile.SystemError()));
}

// A phrase file that comes through a pipe is read whole first, into a file held in memory, so
// that it loads as a regular file does; a folder or a device is refused with its reason. Returns
// where the file is to be read ("" for the default file); reason tells why there is none.
std::string PhrasePath(const CommandLine& line, std::string& reason) {
  if (MeansDefaultPhraseFile(line.argument1)) return "";
  return platform::PathToRead(std::string(PhraseFilePath(line.argument1).View()), reason);
}

bool WritesPhraseFile(const Program& p, const CommandLine& line, int output_fd) {
  if (!ToStandardOutput(line)) return platform::SameFile(line.output, p.PhraseFile.Name());
  const auto output = platform::IdentityOf(output_fd);
  return output && output == p.PhraseFile.OpenedIdentity();
}

int RefuseAsPhraseFile(const CommandLine& line, std::FILE* errors) {
  Report(ToStandardOutput(line) ? "-" : line.output, "tulostustiedosto ei voi olla lausetiedosto",
         errors);
  return 2;
}

// The trace file, created once the phrase file is loaded, before the run; false after telling
// why it cannot be.
bool OpenTrace(const Program& p, const CommandLine& line, RunTrace& trace, std::FILE* errors) {
  std::string reason;
  if (trace.Open(std::string(line.trace), {&p.PhraseFile, &p.DiskFile}, reason)) return true;
  Report(line.trace, reason, errors);
  return false;
}

// The exit code of the load and the run; a signal pending at the end wins over any outcome.
int LoadAndRun(Program& p, const CommandLine& line, int output_fd, RunTrace* trace,
               std::FILE* errors) {
  const LoadResult load = LoadPhraseFile(p);
  const platform::ShortString name =
      MeansDefaultPhraseFile(line.argument1)
          ? platform::SystemNameOf(p.settings.InputFileName, p.settings.InputFileArgument)
          : platform::ShortString(line.argument1);
  if (!load.Loaded()) {
    Report(name.View(), LoadFailure(p, load), errors);
    return 1;
  }
  // Nothing is written over the phrase file the run comes from, nor added to it: asked here,
  // before the run, and again as the output is opened.
  if (WritesPhraseFile(p, line, output_fd)) return RefuseAsPhraseFile(line, errors);
  if (trace != nullptr) {
    if (!OpenTrace(p, line, *trace, errors)) return 2;
    // The places of the modules, read from the file the run loaded.
    trace->Follow(p, std::string(name.View()), CheckPhraseFile(p.PhraseFile.Name()));
    p.Picks = trace;
  }
  const RunOutcome outcome = RunGeneration(p);
  platform::ThrowIfInterrupted();
  if (std::string reason; trace != nullptr && !trace->Close(reason)) {
    Report(line.trace, reason, errors);
    return 1;
  }
  switch (outcome) {
    case RunOutcome::kRefusedLineWidth:
      std::fputs(
          "vorkel: rivin leveys ei riitä: pienennä marginaaleja tai kasvata leveyttä "
          "(--width)\n",
          errors);
      return 2;
    case RunOutcome::kRefusedPhraseFile:
      return RefuseAsPhraseFile(line, errors);
    case RunOutcome::kDiskFailed: {
      // The system's reason turned Finnish: a missing folder, a full disk, a closed output.
      const int error = p.DiskFile.SystemError();
      Report(
          ToStandardOutput(line) ? "-" : line.output,
          ToStandardOutput(line) && error == EBADF ? kClosedOutput : platform::CreateReason(error),
          errors);
      return 1;
    }
    case RunOutcome::kDone:
      break;
  }
  return 0;
}

}  // namespace

int RunBatch(const CommandLine& line, int output_fd, std::FILE* errors) {
  if (ToStandardOutput(line) && output_fd < 0) {
    Report("-", kClosedOutput, errors);
    return 1;
  }
  // The program with its store and the spare one: on the heap, once, before anything runs.
  const auto batch = std::make_unique<BatchProgram>(line.seed);
  Program& p = batch->p;
  InitSettings(p, "", "");
  std::optional<RunTrace> trace;
  if (!line.trace.empty()) trace.emplace();
  std::string reason;
  std::string phrase_path;
  try {
    phrase_path = PhrasePath(line, reason);
  } catch (const platform::Interrupted& interrupted) {
    return 128 + interrupted.signal;
  }
  if (!reason.empty()) {
    Report(line.argument1, UnreadablePhraseFile(reason), errors);
    return 1;
  }
  ApplySettings(p, line, phrase_path.empty() ? line.argument1 : std::string_view(phrase_path));
  BindOutput(p, line, output_fd, batch->writer);
  const platform::WholeLinesOnCrash keep_lines(p.DiskFile);
  try {
    return LoadAndRun(p, line, output_fd, trace ? &*trace : nullptr, errors);
  } catch (const platform::Interrupted& interrupted) {
    p.DiskFile.Close();  // the output ends with the last whole line
    return 128 + interrupted.signal;
  }
}

}  // namespace vorkel

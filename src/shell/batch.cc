#include "shell/batch.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "compose/generation_run.h"
#include "phrases/loader.h"
#include "platform/headless_terminal.h"
#include "platform/seeded_clock.h"
#include "platform/text_form.h"
#include "shell/program.h"
#include "shell/settings.h"

namespace vorkel {
namespace {

constexpr int kMessageRow = 23;  // where the loader and the run leave their messages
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
        clock(seed ? static_cast<platform::Clock&>(seeded) : no_delay) {}

  platform::SystemClock system_clock;
  platform::NoDelayClock no_delay{system_clock};
  platform::SeededClock seeded;
  platform::Clock& clock;
  platform::HeadlessTerminal terminal;
  platform::Console console{terminal, clock};
  UnusedPrinterPort lst;
  Program p{console, clock, lst};
};

void ApplySettings(Program& p, const CommandLine& line) {
  Settings& s = p.settings;
  const BatchSettings& given = line.settings;
  // The name is used as given, a path too; only the wildcards stand for the default.
  if (!MeansDefaultPhraseFile(line.argument1)) s.InputFileName.Assign(line.argument1);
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

void BindOutput(Program& p, const CommandLine& line, int output_fd) {
  if (line.output.empty()) {
    p.DiskFile.AssignDescriptor(output_fd, "-");
  } else {
    p.DiskFile.Assign(line.output);
  }
  p.DiskFile.SetOutputForm(line.encoding == OutputEncoding::kUtf8
                               ? platform::TextFile::OutputForm::kUtf8
                               : platform::TextFile::OutputForm::kCp437);
  p.settings.ToDisk = true;
  p.settings.ToScreen = false;
}

// The message the routines left on row 23, for standard error: "vorkel: subject: message".
void ReportMessage(const Program& p, std::string_view subject, std::FILE* errors) {
  std::string message = p.console.Display().RowText(kMessageRow);
  message.erase(0, message.find_first_not_of(' '));
  message.erase(message.find_last_not_of(' ') + 1);
  std::fprintf(errors, "vorkel: %.*s: %s\n", static_cast<int>(subject.size()), subject.data(),
               platform::GlyphsToUtf8(message).c_str());
}

}  // namespace

int RunBatch(const CommandLine& line, int output_fd, std::FILE* errors) {
  // Some 60 kB of store: on the heap, once, before anything runs.
  const auto batch = std::make_unique<BatchProgram>(line.seed);
  Program& p = batch->p;
  InitSettings(p, "", "");
  ApplySettings(p, line);
  BindOutput(p, line, output_fd);
  if (LoadPhraseFile(p) != kLoaded) {
    ReportMessage(p, p.settings.InputFileName.View(), errors);
    return 1;
  }
  RunGeneration(p);
  if (batch->terminal.KeysRead() == 0) {  // the run refused to start: no end prompt was awaited
    ReportMessage(p, "--width, --left-margin, --right-margin", errors);
    return 2;
  }
  if (p.run.DiskFailed) {
    ReportMessage(p, line.output.empty() ? "-" : line.output, errors);
    return 1;
  }
  return 0;
}

}  // namespace vorkel

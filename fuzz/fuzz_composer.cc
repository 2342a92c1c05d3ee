// The line composer on arbitrary phrases and any settings the settings menu accepts, driven as a
// run drives it: every call ends with the phrase consumed, and no line is longer than LineWidth.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "compose/generation_run.h"
#include "compose/line_composer.h"
#include "compose/run_outputs.h"
#include "fuzz_support.h"
#include "program/settings.h"

namespace {

using namespace vorkel;

// The six numbers within the settings menu's limits.
void ChooseSettings(FuzzedDataProvider& input, Settings& s) {
  s.SentenceCount = input.ConsumeIntegralInRange<std::int16_t>(1, 5000);
  s.ScreenWidth = input.ConsumeIntegralInRange<std::uint8_t>(30, 150);
  s.RightMargin = input.ConsumeIntegralInRange<std::int8_t>(1, 25);
  s.LeftMargin = input.ConsumeIntegralInRange<std::int8_t>(1, 25);
  s.ParagraphLength = input.ConsumeIntegralInRange<std::int16_t>(1, 5000);
  s.StatementPercent = input.ConsumeIntegralInRange<std::int8_t>(0, 100);
  s.LineWidth = DeriveLineWidth(s);
}

// A title or an ending as a file line or a typed line can be: it never holds a CR.
std::string HeaderLine(FuzzedDataProvider& input) {
  std::string line = input.ConsumeRandomLengthString(255);
  std::erase(line, '\r');
  return line;
}

void ExpectLineWithinWidth(const Program& p) {
  fuzz::Expect(p.run.Phrase.Empty(), "a call consumes its whole phrase");
  fuzz::Expect(p.run.Line.Length() <= p.settings.LineWidth, "the pending line fits LineWidth");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto t = fuzz::MakeFuzzProgram();
  Program& p = t->p;
  InitSettings(p, "", "");
  ChooseSettings(input, p.settings);
  p.settings.ToPrinter = true;
  p.store.Title.Assign(HeaderLine(input));
  p.store.Ending.Assign(HeaderLine(input));
  p.run.Phrase.Assign(input.ConsumeRandomLengthString(255));
  if (p.settings.LineWidth < p.settings.LeftMargin + 6) {
    // No room for a word on a run's first line: the run refuses to start.
    RunGeneration(p);
    fuzz::Expect(t->lst.Writes().empty(), "a refused run writes nothing");
    return 0;
  }
  p.console.ClearScreen();
  ProgramOutputs outputs(p);
  StartRun(p, outputs.Fanout());
  ExpectLineWithinWidth(p);
  while (input.remaining_bytes() > 0) {
    p.run.Capitalize = input.ConsumeBool();
    p.run.Phrase.Assign(input.ConsumeRandomLengthString(255));
    ComposePhrase(p, outputs.Fanout());
    ExpectLineWithinWidth(p);
  }
  FinishRun(p, outputs.Fanout());
  fuzz::Expect(t->lst.LongestLine() <= p.settings.LineWidth, "no line is longer than LineWidth");
  return 0;
}

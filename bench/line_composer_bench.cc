// Flowing realistic phrases into justified lines, and justifying such lines alone.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "compose/justify.h"
#include "compose/line_composer.h"
#include "compose/run_outputs.h"

namespace vorkel::bench {
namespace {

using platform::ShortString;

// Every module of a full-size file followed by its blank, as the extraction hands them over.
std::vector<ShortString> RealisticPhrases() {
  std::vector<ShortString> phrases;
  for (const auto& section : GenerateModules(kFullSize)) {
    for (const std::string& module : section) {
      ShortString phrase(module);
      phrase.Append(' ');
      phrases.push_back(phrase);
    }
  }
  return phrases;
}

// The same words broken greedily into lines of the default width, final blank dropped, joins
// written together: what a line holds when it is justified.
std::vector<ShortString> UnjustifiedLines(int left_margin, int line_width) {
  std::vector<ShortString> lines;
  ShortString line;
  line.AppendRepeated(' ', left_margin);
  for (const ShortString& phrase : RealisticPhrases()) {
    std::string_view rest = phrase.View();
    while (!rest.empty()) {
      const std::size_t end = rest.find_first_of("+-,. ");
      const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
      std::string_view word = rest.substr(0, length);
      rest.remove_prefix(length);
      if (line.Length() + static_cast<int>(word.size()) > line_width) {
        if (line.Last() == ' ') line.DeleteLast();
        lines.push_back(line);
        line.Clear();
        line.AppendRepeated(' ', left_margin);
      }
      if (word.back() == '+') word.remove_suffix(1);
      line.Append(word);
    }
  }
  return lines;
}

void BM_ComposePhrase(benchmark::State& state) {
  auto b = std::make_unique<BenchProgram>();
  Program& p = b->p;
  p.settings.ToPrinter = true;  // the counting port measures what is written
  const std::vector<ShortString> phrases = RealisticPhrases();
  p.run.Line.AppendRepeated(' ', p.settings.LeftMargin + 5);
  std::size_t next = 0;
  ProgramOutputs outputs(p);
  const long before = Allocations();
  for (auto _ : state) {
    p.run.Phrase = phrases[next];
    next = next + 1 == phrases.size() ? 0 : next + 1;
    ComposePhrase(p, outputs.Fanout());
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(b->lst.Bytes());
}
BENCHMARK(BM_ComposePhrase);

void BM_JustifyLine(benchmark::State& state) {
  auto b = std::make_unique<BenchProgram>();
  Program& p = b->p;
  const std::vector<ShortString> lines =
      UnjustifiedLines(p.settings.LeftMargin, p.settings.LineWidth);
  std::size_t next = 0;
  std::int64_t bytes = 0;
  const long before = Allocations();
  for (auto _ : state) {
    p.run.Line = lines[next];
    next = next + 1 == lines.size() ? 0 : next + 1;
    JustifyLine(p.settings, p.run);
    bytes += p.run.Line.Length();
    benchmark::DoNotOptimize(p.run.Line);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_JustifyLine);

}  // namespace
}  // namespace vorkel::bench

BENCHMARK_MAIN();

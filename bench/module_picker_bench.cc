// Picking and extracting modules from a full-size store, as every slot of a run does.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "phrases/module_picker.h"

namespace vorkel::bench {
namespace {

void BM_PickAndExtract(benchmark::State& state) {
  auto b = std::make_unique<BenchProgram>();
  LoadOrDie(*b, WritePhraseFile(kFullSize, "Full.Fzk"));
  std::int64_t bytes = 0;
  const long before = Allocations();
  for (auto _ : state) {
    PickModule(b->p);
    ExtractModule(b->p);
    bytes += b->p.run.PhraseText().size();
    benchmark::DoNotOptimize(b->p.run.PhraseText());
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PickAndExtract);

// Extraction alone, for each candidate number in turn: the walk through the section's text.
void BM_ExtractModule(benchmark::State& state) {
  auto b = std::make_unique<BenchProgram>();
  LoadOrDie(*b, WritePhraseFile(kFullSize, "Full.Fzk"));
  b->p.store.SectionNo = 2;
  const int candidates = b->p.store.ModuleCount[2] + 1;
  int n = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    b->p.run.ModuleNo = static_cast<std::uint8_t>(n);
    n = n + 1 == candidates ? 0 : n + 1;
    ExtractModule(b->p);
    bytes += b->p.run.PhraseText().size();
    benchmark::DoNotOptimize(b->p.run.PhraseText());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ExtractModule);

}  // namespace
}  // namespace vorkel::bench

BENCHMARK_MAIN();

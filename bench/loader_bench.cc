// Loading a full-size phrase file: 4 sections of 150 modules, close to 15000 characters each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "phrases/loader.h"

namespace vorkel::bench {
namespace {

void BM_LoadPhraseFile(benchmark::State& state) {
  // The stream is closed when WritePhraseFile returns, so the size read next is that of the
  // complete file.
  const std::string path = WritePhraseFile(kFullSize, "Full.Fzk");
  const auto file_bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  auto b = std::make_unique<BenchProgram>();
  b->p.settings.InputFileName.Assign(path);
  const long before = Allocations();
  for (auto _ : state) {
    // Each load starts from a reset store, and the reset is timed along with it.
    ResetStore(b->p.store);
    benchmark::DoNotOptimize(LoadPhraseFile(b->p));
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(state.iterations() * file_bytes);
  // Counted from what the last load left in the store, with sections numbered from 1: 4 sections
  // of 150 modules give 600, while a refused file would show 0.
  int modules = 0;
  for (int n = 1; n <= kSectionCount; ++n) modules += b->p.store.ModuleCount[n];
  state.counters["modules"] = modules;
}
BENCHMARK(BM_LoadPhraseFile);

}  // namespace
}  // namespace vorkel::bench

BENCHMARK_MAIN();

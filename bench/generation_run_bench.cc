// A whole run of 5000 sentences, screen to a terminal that shows nothing, text to a counting
// printer port and, in the second case, to a disk file on /dev/null.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "compose/generation_run.h"

namespace vorkel::bench {
namespace {

void RunWholeText(benchmark::State& state, const std::string& path, bool to_disk) {
  auto b = std::make_unique<BenchProgram>();
  LoadOrDie(*b, path);
  Program& p = b->p;
  p.settings.SentenceCount = 5000;
  p.settings.ToPrinter = true;
  p.settings.ToDisk = to_disk;
  p.DiskFile.Assign("/dev/null");
  const long before = Allocations();
  for (auto _ : state) RunGeneration(p);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
  state.counters["sentences/s"] = benchmark::Counter(
      5000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(b->lst.Bytes());
}

void BM_RunSample(benchmark::State& state) {
  RunWholeText(state, VORKEL_SOURCE "/sample/Tarvakki.Fzk", false);
}
void BM_RunSampleWithDisk(benchmark::State& state) {
  RunWholeText(state, VORKEL_SOURCE "/sample/Tarvakki.Fzk", true);
}
void BM_RunFullSize(benchmark::State& state) {
  RunWholeText(state, WritePhraseFile(kFullSize, "Full.Fzk"), false);
}
void BM_RunPeerShape(benchmark::State& state) {
  RunWholeText(state, WritePhraseFile(kPeerShape, "Peer.Fzk"), false);
}
BENCHMARK(BM_RunSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSampleWithDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunPeerShape)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorkel::bench

BENCHMARK_MAIN();

// A whole run of 5000 sentences as a batch run makes it: no screen copy of the run's lines, the
// text to a disk file (UTF-8 or the code page 437 bytes), nothing to the printer.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include "bench_support.h"
#include "compose/generation_run.h"

namespace vorkel::bench {
namespace {

using platform::TextFile;

constexpr int kSentences = 5000;

// The phrase file is loaded once, before the timed loop, so the figures cover the runs and not the
// loading. Each iteration is one whole run of kSentences over the same store.
void RunWholeText(benchmark::State& state, const std::string& phrase_file,
                  TextFile::OutputForm form) {
  auto b = std::make_unique<BenchProgram>();
  LoadOrDie(*b, phrase_file);
  Program& p = b->p;
  p.settings.SentenceCount = kSentences;
  p.settings.ToDisk = true;
  p.settings.ToScreen = false;
  const std::string output = TempPath("run.txt");
  p.DiskFile.Assign(output);
  p.DiskFile.SetOutputForm(form);
  std::int64_t bytes = 0;
  // Taken after loading and setup, so their allocations stay out of the count; kAvgIterations then
  // divides the difference by the number of runs.
  const long before = Allocations();
  for (auto _ : state) {
    RunGeneration(p);
    struct stat written;
    // The size is read back inside the timed loop, so this small cost is part of each run's time.
    // If stat fails, that run adds no bytes.
    if (::stat(output.c_str(), &written) == 0) bytes += written.st_size;
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - before),
                                                benchmark::Counter::kAvgIterations);
  // kIsRate divides the total by the measured time: 10 runs in 2 seconds are 50000 sentences,
  // shown as 25000 per second.
  state.counters["sentences/s"] = benchmark::Counter(
      kSentences * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
}

void BM_RunSample(benchmark::State& state) {
  RunWholeText(state, VORKEL_SOURCE "/sample/Tarvakki.Fzk", TextFile::OutputForm::kUtf8);
}
void BM_RunSampleCp437(benchmark::State& state) {
  RunWholeText(state, VORKEL_SOURCE "/sample/Tarvakki.Fzk", TextFile::OutputForm::kCp437);
}
// The file is written while the arguments are evaluated, before the timed loop starts.
void BM_RunFullSize(benchmark::State& state) {
  RunWholeText(state, WritePhraseFile(kFullSize, "Full.Fzk"), TextFile::OutputForm::kUtf8);
}
void BM_RunPeerShape(benchmark::State& state) {
  RunWholeText(state, WritePhraseFile(kPeerShape, "Peer.Fzk"), TextFile::OutputForm::kUtf8);
}
BENCHMARK(BM_RunSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSampleCp437)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunPeerShape)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorkel::bench

BENCHMARK_MAIN();

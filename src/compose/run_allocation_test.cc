// A whole run must not touch the heap; this test binary counts every operator new.
#include <gtest/gtest.h>

#include <string>

#include "compose/generation_run.h"
#include "compose/pick_ahead.h"
#include "platform/allocation_counter.h"
#include "testing/test_program.h"
#include "testing/test_store.h"

namespace vorkel {
namespace {

// work is a plain function pointer, so passing it allocates nothing itself; its lambdas can
// therefore capture nothing and get the program as an argument.
long AllocationsDuring(void (*work)(Program&), Program& p) {
  const long before = platform::Allocations();
  work(p);
  return platform::Allocations() - before;
}

TEST(RunAllocationTest, TheCounterSeesAnAllocation) {
  auto t = MakeTestProgram();
  // Two allocations: the string object and its buffer, as 100 characters are too many to be held
  // inside the object. Without this check a dead counter would let the next test pass.
  EXPECT_EQ(AllocationsDuring([](Program&) { delete new std::string(100, 'x'); }, t->p), 2);
}

// A run long enough to hand the writer's thread several buffers.
void RunOnScreenAndDisk(TestProgram& t) {
  FillSection(t.p.store, 1, {"iso", "pieni ja harmaa oli", "vanha"});
  FillSection(t.p.store, 2, {"kissa+kala", "koira", "hevonen"});
  FillSection(t.p.store, 3, {"juoksi,", "ui", "lensi+kone+tta"});
  FillSection(t.p.store, 4, {"kotiin.", "pois.", "mets\x84\x84n."});
  t.p.store.Title.Assign("Otsikko");
  t.p.store.Ending.Assign("Loppu");
  t.p.store.OpeningLine.Assign("Olipa kerran ");
  t.p.store.FirstPhrase.Assign("Olipa kerran  ");
  t.p.store.SectionNo = 1;
  t.p.settings.SentenceCount = 20000;
  t.p.settings.ToDisk = true;
  t.p.DiskFile.Assign("/dev/null");
  t.clock.SetHundredthsSequence({3, 0, 57, 12, 99, 1, 40});
  EXPECT_EQ(AllocationsDuring([](Program& p) { RunGeneration(p); }, t.p), 0);
  EXPECT_TRUE(t.p.store.OpenedSinceLoad);  // the run went to its end
  EXPECT_FALSE(t.p.run.DiskFailed);
}

// The disk file written by itself, and on a writer's thread; the picks made in the run, and
// ahead on a thread of their own. The threads start before the run.
TEST(RunAllocationTest, AWholeRunOnScreenAndDiskAllocatesNothing) {
  for (const bool with_writer : {false, true}) {
    for (const bool with_picks_ahead : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "writer " << with_writer << ", picks ahead " << with_picks_ahead);
      platform::WriterThread writer;
      PickAhead picks;
      auto t = MakeTestProgram();
      if (with_writer) t->p.DiskFile.UseWriter(writer);
      if (with_picks_ahead) t->p.PicksAhead = &picks;
      RunOnScreenAndDisk(*t);
    }
  }
}

}  // namespace
}  // namespace vorkel

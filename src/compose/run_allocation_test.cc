// A counting operator new for this test binary: a whole run must not touch the heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "compose/generation_run.h"
#include "phrases/test_store.h"
#include "shell/test_program.h"

namespace {

bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace vorkel {
namespace {

long AllocationsDuring(void (*work)(Program&), Program& p) {
  allocations = 0;
  counting = true;
  work(p);
  counting = false;
  return allocations;
}

TEST(RunAllocationTest, TheCounterSeesAnAllocation) {
  auto t = MakeTestProgram();
  EXPECT_EQ(AllocationsDuring([](Program&) { delete new std::string(100, 'x'); }, t->p), 2);
}

TEST(RunAllocationTest, AWholeRunOnScreenAndDiskAllocatesNothing) {
  auto t = MakeTestProgram();
  FillSection(t->p.store, 1, {"iso", "pieni ja harmaa oli", "vanha"});
  FillSection(t->p.store, 2, {"kissa+kala", "koira", "hevonen"});
  FillSection(t->p.store, 3, {"juoksi,", "ui", "lensi+kone+tta"});
  FillSection(t->p.store, 4, {"kotiin.", "pois.", "mets\x84\x84n."});
  t->p.store.Title.Assign("Otsikko");
  t->p.store.Ending.Assign("Loppu");
  t->p.run.Phrase.Assign("Olipa kerran ");
  t->p.store.SectionNo = 1;
  t->p.settings.SentenceCount = 500;
  t->p.settings.ToDisk = true;
  t->p.DiskFile.Assign("/dev/null");
  t->clock.SetHundredthsSequence({3, 0, 57, 12, 99, 1, 40});
  t->terminal.Type("x");
  t->terminal.HoldKeysForPolls(1 << 30);
  EXPECT_EQ(AllocationsDuring(RunGeneration, t->p), 0);
  EXPECT_EQ(t->terminal.KeysLeft(), 0);  // the run went to its final prompt
  EXPECT_FALSE(t->p.run.DiskFailed);
}

}  // namespace
}  // namespace vorkel

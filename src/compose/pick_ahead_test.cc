#include "compose/pick_ahead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "compose/generation_run.h"
#include "platform/seeded_clock.h"
#include "testing/test_program.h"
#include "testing/test_store.h"

namespace vorkel {
namespace {

// Sections of unequal sizes, so that the least-used rule and the statement's skip both show.
std::unique_ptr<TestProgram> MakeRun(std::uint64_t seed, std::int8_t statements, int sentences) {
  auto t = MakeTestProgram();
  FillSection(t->p.store, 1, {"iso", "pieni ja harmaa oli", "vanha", "uusi"});
  FillSection(t->p.store, 2, {"kissa+kala", "koira"});
  FillSection(t->p.store, 3, {"juoksi,", "ui", "lensi+kone+tta", "istui", "makasi"});
  FillSection(t->p.store, 4, {"kotiin.", "pois.", "mets\x84\x84n."});
  t->p.store.Title.Assign("Otsikko");
  t->p.store.Ending.Assign("Loppu");
  t->p.store.OpeningLine.Assign("Olipa kerran ");
  t->p.store.FirstPhrase.Assign("Olipa kerran  ");
  t->p.store.SectionNo = 1;
  t->p.settings.SentenceCount = static_cast<std::int16_t>(sentences);
  t->p.settings.StatementPercent = statements;
  t->p.settings.ToPrinter = true;
  // Hundredths as a seeded clock gives them, a cycle of a prime length.
  platform::SeededClock readings(seed, nullptr);
  std::vector<int> hundredths(997);
  for (int& h : hundredths) h = readings.Now().hundredths;
  t->clock.SetHundredthsSequence(hundredths);
  return t;
}

void ExpectSameState(const TestProgram& ahead, const TestProgram& plain) {
  EXPECT_EQ(ahead.lst.Bytes(), plain.lst.Bytes());
  EXPECT_EQ(ahead.p.store.SectionNo, plain.p.store.SectionNo);
  for (int section = 1; section <= kSectionCount; ++section) {
    const UseCounts& a = ahead.p.store.UseCount[section];
    const UseCounts& b = plain.p.store.UseCount[section];
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << "section " << section;
  }
  EXPECT_EQ(ahead.clock.Readings(), plain.clock.Readings());
  EXPECT_EQ(ahead.p.run.ModuleNo, plain.p.run.ModuleNo);
  EXPECT_EQ(ahead.p.run.RandomSeed, plain.p.run.RandomSeed);
}

// Runs of one sentence, of less than a ring and of several rings; a second run continues from
// what the first left.
TEST(PickAheadTest, ARunWithItsPicksMadeAheadIsTheRunWithout) {
  struct Case {
    std::uint64_t seed;
    std::int8_t statements;
    int sentences;
  };
  const Case cases[] = {
      {1, 0, 1}, {7, 100, 1}, {1, 25, 300}, {7, 0, 3000}, {4242, 100, 3000}, {4242, 50, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", statements " << int{c.statements}
                                    << ", sentences " << c.sentences);
    auto plain = MakeRun(c.seed, c.statements, c.sentences);
    auto ahead = MakeRun(c.seed, c.statements, c.sentences);
    PickAhead picks;
    ahead->p.PicksAhead = &picks;
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      EXPECT_EQ(RunGeneration(plain->p), RunOutcome::kDone);
      EXPECT_EQ(RunGeneration(ahead->p), RunOutcome::kDone);
      ExpectSameState(*ahead, *plain);
    }
  }
}

// Throws at the given pick, as an interrupt in mid-run does.
class ThrowingObserver : public PickObserver {
 public:
  explicit ThrowingObserver(int at) : left_(at) {}
  void Picked(int, int, bool, std::string_view) override {
    if (--left_ == 0) throw platform::Interrupted{2};
  }

 private:
  int left_;
};

// A run left by an exception stops the thread's picks, whether the ring is full or not: the
// same thread then serves the next run as it would a fresh one. Every sentence a statement: the
// 10th and the 20002nd picks open one, whose capital the next run's first phrase takes.
TEST(PickAheadTest, ARunLeftByAnExceptionStopsThePicksAndTheNextRunIsWhole) {
  for (const int at : {1, 10, 20002}) {
    SCOPED_TRACE(at);
    auto ahead = MakeRun(7, 100, 10000);
    PickAhead picks;
    ahead->p.PicksAhead = &picks;
    ThrowingObserver thrower(at);
    ahead->p.Picks = &thrower;
    EXPECT_THROW(RunGeneration(ahead->p), platform::Interrupted);
    ahead->p.Picks = nullptr;
    // Where the first run stopped, however far its picks came, a run without picks made ahead
    // takes up the same state.
    auto plain = MakeRun(7, 100, 10000);
    plain->p.store.UseCount = ahead->p.store.UseCount;
    plain->p.store.SectionNo = ahead->p.store.SectionNo;
    plain->p.run.Capitalize = ahead->p.run.Capitalize;
    while (plain->clock.Readings() < ahead->clock.Readings()) plain->clock.Now();
    ahead->p.run.PhraseCounter = 0;
    ahead->lst.ClearBytes();
    EXPECT_EQ(RunGeneration(ahead->p), RunOutcome::kDone);
    EXPECT_EQ(RunGeneration(plain->p), RunOutcome::kDone);
    ExpectSameState(*ahead, *plain);
  }
}

}  // namespace
}  // namespace vorkel

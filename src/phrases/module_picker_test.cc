#include "phrases/module_picker.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "phrases/loader.h"
#include "phrases/random.h"
#include "program/module_index.h"
#include "testing/test_program.h"
#include "testing/test_random.h"
#include "testing/test_store.h"

namespace vorkel {
namespace {

constexpr std::string_view kModules[] = {"m1", "m2", "m3", "m4", "m5", "m6"};

// The store is large; tests keep it on the heap, as after ResetStore.
std::unique_ptr<PhraseStore> MakeStore() {
  auto store = std::make_unique<PhraseStore>();
  ResetStore(*store);
  return store;
}

// A section 2 of count modules named m1, m2, ...
void FillModules(PhraseStore& store, int count) {
  FillSectionFrom(store, 2, std::span(kModules).first(static_cast<std::size_t>(count)));
}

std::string Extracted(const PhraseStore& store, int candidate) {
  platform::ShortString phrase;
  ExtractModule(store, 2, candidate, phrase);
  return std::string(phrase.View());
}

// Use counts all 0.
UseCounts FreshCounts() {
  UseCounts uses;
  uses.Fill(0);
  return uses;
}

// Picks among candidates 0..modules with the seed the hundredths give; returns the candidate.
int PickAt(UseCounts& uses, int modules, int hundredths) {
  std::uint32_t seed = static_cast<std::uint32_t>(hundredths);
  return PickCandidate(uses, static_cast<std::int16_t>(modules), seed);
}

TEST(ExtractModuleTest, MapsEveryCandidateToItsModule) {
  struct Case {
    int modules;
    std::vector<int> module_of_candidate;
  };
  const Case cases[] = {
      {1, {1, 1}},  // one module: both candidates reach it
      {2, {1, 2, 2}},
      {3, {1, 2, 2, 3}},
      {4, {1, 2, 3, 3, 4}},
      {5, {1, 2, 3, 3, 4, 5}},
      {6, {1, 2, 3, 4, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    auto store = MakeStore();
    FillModules(*store, c.modules);
    for (int candidate = 0; candidate <= c.modules; ++candidate) {
      const int module = c.module_of_candidate[candidate];
      EXPECT_EQ(Extracted(*store, candidate), std::string(kModules[module - 1]) + " ")
          << c.modules << " modules, candidate " << candidate;
    }
  }
}

TEST(ExtractModuleTest, KeepsLineEndsAndTheBlankAfterALongestModule) {
  auto store = MakeStore();
  const std::string longest(254, 'x');
  FillSection(*store, 2, {"\r\nalku", "kaksi\r\nriviä", longest});
  EXPECT_EQ(Extracted(*store, 0), "\r\nalku ");
  EXPECT_EQ(Extracted(*store, 1), "kaksi\r\nriviä ");
  EXPECT_EQ(Extracted(*store, 3), longest + " ");
}

TEST(ExtractModuleTest, AnEmptySectionGivesABlankAndReadsNothingOutside) {
  auto t = MakeTestProgram();  // as after ResetStore: counts and lengths 0
  t->p.store.SectionNo = 1;
  PickModule(t->p);
  ExtractModule(t->p);
  EXPECT_EQ(t->p.run.ModuleNo, 0);
  EXPECT_EQ(t->p.run.Phrase, " ");
}

// Section 2 of `modules` modules m1, m2, ..., counted as a load counts them (150 at most), with
// an extra line end inside every third one.
void FillNumberedModules(PhraseStore& store, int modules) {
  int position = 1;
  for (int m = 1; m <= modules; ++m) {
    const std::string text = "m" + std::to_string(m) + (m % 3 == 0 ? "\r\nx" : "");
    for (char c : text) store.SectionText[2][++position] = c;
    store.SectionText[2][++position] = '$';
  }
  store.SectionLength[2] = static_cast<std::int16_t>(position + 1);
  store.ModuleCount[2] = static_cast<std::int16_t>(std::min(modules, kMaxModules));
  IndexModules(store, 2);
}

TEST(ExtractModuleTest, TheIndexReachesWhatTheWalkReaches) {
  for (const int modules : {1, 2, 3, 7, 8, 149, 150, 151, 160}) {
    auto store = MakeStore();
    FillNumberedModules(*store, modules);
    const int count = store->ModuleCount[2];
    // One candidate past the last, too: the walk's answer there is kept as well.
    for (int candidate = 0; candidate <= count + 1; ++candidate) {
      const std::string indexed = Extracted(*store, candidate);
      store->Modules[2].BuiltForLength = -1;  // not built: the walk
      EXPECT_EQ(indexed, Extracted(*store, candidate))
          << modules << " modules, candidate " << candidate;
      IndexModules(*store, 2);
    }
  }
}

TEST(ExtractModuleTest, BeyondTheCountedModulesTheBackHalfCountsFromTheEnd) {
  auto store = MakeStore();
  FillNumberedModules(*store, 160);
  EXPECT_EQ(Extracted(*store, 75), "m76 ");
  EXPECT_EQ(Extracted(*store, 76), "m86 ");  // candidate n reaches module n + 160 - 150
  EXPECT_EQ(Extracted(*store, 150), "m160 ");
}

TEST(ExtractModuleTest, AnIndexLeftFromOtherTextIsNotUsed) {
  auto store = MakeStore();
  FillNumberedModules(*store, 3);
  const ModuleIndex other = store->Modules[2];
  FillSection(*store, 2, {"yksi", "kaksi", "kolme"});
  store->Modules[2] = other;
  EXPECT_EQ(Extracted(*store, 3), "kolme ");
}

TEST(PickModuleTest, SixHundredPicksOfFiveModulesUseEachCandidateEqually) {
  auto t = MakeTestProgram();
  t->p.settings.InputFileName.Assign(VORKEL_FIXTURES "/gen_five.Fzk");  // T2 of five modules
  ASSERT_EQ(LoadPhraseFile(t->p).status, LoadStatus::kLoaded);
  std::vector<int> hundredths;
  for (int h = 0; h < 100; h += 7) hundredths.push_back(h);
  t->clock.SetHundredthsSequence(hundredths);
  std::map<std::string, int> modules;
  for (int i = 0; i < 600; ++i) {
    t->p.store.SectionNo = 1;
    PickModule(t->p);
    ExtractModule(t->p);
    ++modules[std::string(t->p.run.Phrase.View())];
  }
  for (int candidate = 0; candidate <= 5; ++candidate) {
    EXPECT_EQ(t->p.store.UseCount[2][candidate], 100) << "candidate " << candidate;
  }
  const std::map<std::string, int> expected = {
      {"m1 ", 100}, {"m2 ", 100}, {"m3 ", 200}, {"m4 ", 100}, {"m5 ", 100}};
  EXPECT_EQ(modules, expected);
}

TEST(PickCandidateTest, TakesTheLeastUsedCandidateFromTheRandomStart) {
  struct Case {
    int modules;
    int hundredths;
    std::array<std::int16_t, 7> uses;
    int expected;
  };
  const Case cases[] = {
      // Fresh counts: the start candidate itself, never 0 or C.
      {6, 0, {}, 1},
      {6, 1, {}, 2},
      {6, 2, {}, 4},
      {5, 6, {}, 4},
      {2, 37, {}, 1},
      // The start used once more: the next one after it.
      {5, 2, {0, 0, 1, 0, 0, 0}, 3},
      // From start 4 the scan wraps from C to 0.
      {5, 6, {0, 0, 0, 0, 1, 1}, 0},
      // The only least-used candidate is found wherever it stands.
      {5, 2, {1, 0, 1, 1, 1, 1}, 1},
      // Every count far up: the pick still has a result.
      {2, 0, {10000, 10000, 10000}, 1},
  };
  for (const Case& c : cases) {
    UseCounts uses = FreshCounts();
    for (int k = 0; k <= c.modules; ++k) uses.Set(k, c.uses[k]);
    const int picked = PickAt(uses, c.modules, c.hundredths);
    EXPECT_EQ(picked, c.expected) << c.modules << " modules at " << c.hundredths;
    EXPECT_EQ(uses[picked], c.uses[picked] + 1);
  }
}

// The pick in its plain form: from the start, cyclically, the first candidate met whose count is
// the least.
template <typename Counts>
int CyclicLeastUsed(const Counts& uses, int count, int start) {
  int best = start % (count + 1);
  for (int step = 1; step <= count; ++step) {
    const int candidate = (start + step) % (count + 1);
    if (uses[candidate] < uses[best]) best = candidate;
  }
  return best;
}

TEST(PickCandidateTest, AnyNumberOfModulesAndCountsPickAsTheCyclicScanDoes) {
  platform::TestRandom next(12345);
  for (int modules : {1, 6, 7, 8, 14, 15, 16, 17, 23, 50, 63, 64, 149, 150}) {
    UseCounts uses = FreshCounts();
    for (int round = 0; round < 200; ++round) {
      // Few distinct counts, so that ties and far-off least ones both come up.
      const int spread = 1 + round % 4;
      for (int c = 0; c <= modules; ++c) uses.Set(c, static_cast<std::int16_t>(-3 + next(spread)));
      const UseCounts before = uses;
      const int hundredths = next(100);
      std::uint32_t seed = static_cast<std::uint32_t>(hundredths);
      const int start = Random(seed, static_cast<std::uint16_t>(modules - 1)) + 1;
      const int expected = CyclicLeastUsed(before, modules, start);
      ASSERT_EQ(PickAt(uses, modules, hundredths), expected)
          << modules << " modules, round " << round;
    }
  }
}

// Every number of modules, picked on and on from counts that are even, uneven or close to the
// lowering at 30000: each pick is the plain scan's, and the counts stay what the picks made them.
TEST(PickCandidateTest, LongPickSequencesPickAsTheCyclicScanDoes) {
  platform::TestRandom next(99);
  for (int modules = 1; modules <= kMaxModules; ++modules) {
    UseCounts uses = FreshCounts();
    std::array<int, kMaxModules + 1> plain{};
    for (int c = 0; c <= modules; ++c) {
      plain[c] = modules % 3 == 0 ? next(5) : modules % 3 == 1 ? 29990 + next(3) : 0;
      uses.Set(c, static_cast<std::int16_t>(plain[c]));
    }
    for (int pick = 0; pick < 5 * (modules + 1) + 20; ++pick) {
      const int hundredths = next(100);
      std::uint32_t seed = static_cast<std::uint32_t>(hundredths);
      const int start = Random(seed, static_cast<std::uint16_t>(modules - 1)) + 1;
      const int expected = CyclicLeastUsed(plain, modules, start);
      if (plain[expected] >= 30000) {
        const int least = plain[expected];
        for (int c = 0; c <= modules; ++c) plain[c] -= least;
      }
      ++plain[expected];
      ASSERT_EQ(PickAt(uses, modules, hundredths), expected)
          << modules << " modules, pick " << pick;
    }
    for (int c = 0; c <= modules; ++c) {
      ASSERT_EQ(uses[c], plain[c]) << modules << " modules, candidate " << c;
    }
  }
}

TEST(PickCandidateTest, LowersTheCountsOfASectionBeforeOnePasses30000) {
  UseCounts uses = FreshCounts();
  uses.Set(0, 30000);
  uses.Set(1, 30001);
  uses.Set(2, 30000);
  // Start 1: candidate 2 is the first least-used one met.
  EXPECT_EQ(PickAt(uses, 2, 0), 2);
  EXPECT_EQ(uses[0], 0);
  EXPECT_EQ(uses[1], 1);
  EXPECT_EQ(uses[2], 1);
  // The order of use goes on as before.
  EXPECT_EQ(PickAt(uses, 2, 0), 0);
}

TEST(NextSectionTest, RollsForAStatementAtEachNewSentence) {
  struct Case {
    int hundredths;
    std::int8_t statement_percent;
    bool statement;
  };
  const Case cases[] = {
      {0, 0, true},                                   // the roll is 0
      {0, 100, true}, {1, 56, true},                  // the roll is 56
      {1, 55, false}, {1, 12, false}, {1, -1, true},  // widened with its sign, compared unsigned
      {2, 12, false},                                 // the roll is 13
      {2, 13, true},
  };
  for (const Case& c : cases) {
    std::uint32_t seed = static_cast<std::uint32_t>(c.hundredths);
    bool statement = false;
    const int section = NextSection(4, c.statement_percent, seed, statement);
    EXPECT_EQ(statement, c.statement) << c.hundredths << " " << int{c.statement_percent};
    EXPECT_EQ(section, c.statement ? 2 : 1);
  }
}

TEST(NextSectionTest, WithinASentenceTheNextSectionAndNoRoll) {
  for (const std::uint8_t section : {0, 1, 2, 3}) {
    std::uint32_t seed = 5;
    bool statement = false;
    EXPECT_EQ(NextSection(section, 100, seed, statement), section + 1);
    EXPECT_EQ(seed, 5u);
    EXPECT_FALSE(statement);
  }
}

TEST(PickModuleTest, AStatementAtHundredthsZeroStartsAt2056ModuloCMinusOnePlusOne) {
  auto t = MakeTestProgram();
  FillModules(t->p.store, 6);
  t->clock.SetHundredths(0);
  t->p.store.SectionNo = 4;
  PickModule(t->p);
  ASSERT_EQ(t->p.store.SectionNo, 2);
  EXPECT_TRUE(t->p.run.Capitalize);
  EXPECT_EQ(t->p.run.ModuleNo, 2056 % 5 + 1);
}

// Picks in section 2 (no statement roll) at the given hundredths; returns the candidate.
int PickInSection2(Program& p, int hundredths) {
  static_cast<platform::FakeClock&>(p.clock).SetHundredths(hundredths);
  p.store.SectionNo = 1;
  PickModule(p);
  EXPECT_EQ(p.store.SectionNo, 2);
  return p.run.ModuleNo;
}

TEST(PickModuleTest, ReseedsFromTheHundredthsBeforeEveryPick) {
  auto t = MakeTestProgram();
  FillModules(t->p.store, 6);
  // Two picks in the same hundredth draw the same start; only the counts tell them apart.
  EXPECT_EQ(PickInSection2(t->p, 1), 2);
  EXPECT_EQ(PickInSection2(t->p, 1), 3);
  EXPECT_EQ(t->p.run.RandomSeed, 0x08088406u);
  EXPECT_EQ(t->p.store.UseCount[2][2], 1);
  EXPECT_EQ(t->p.store.UseCount[2][3], 1);
}

}  // namespace
}  // namespace vorkel

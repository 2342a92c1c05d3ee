// Long use: three runs of 5000 sentences in a row with every output on, a reload of the phrase
// file, and three more. Each run must end whole on every output and leave the program as the
// next run needs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "compose/generation_run.h"
#include "phrases/loader.h"
#include "program/settings.h"
#include "testing/read_file.h"
#include "testing/test_program.h"

namespace vorkel {
namespace {

constexpr int kRunsBetweenLoads = 3;
constexpr std::int16_t kSentences = 5000;

std::vector<std::string> LinesOf(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = ReadFile(path);
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// One run's disk file: the title first, the ending last, and every text line within LineWidth.
void ExpectWholeDiskFile(const Program& p, const std::string& path, int run) {
  const std::vector<std::string> lines = LinesOf(path);
  ASSERT_GT(lines.size(), 1000u) << "run " << run;
  EXPECT_NE(lines.front().find(p.store.Title.View()), std::string::npos) << "run " << run;
  EXPECT_NE(lines.back().find(p.store.Ending.View()), std::string::npos) << "run " << run;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    ASSERT_LE(lines[i].size(), p.settings.LineWidth) << "run " << run << ", line " << i;
  }
}

TEST(LongUseTest, SixLongRunsAroundAReloadEndWholeOnEveryOutput) {
  auto t = MakeTestProgram();
  Program& p = t->p;
  std::vector<int> hundredths(100);
  std::iota(hundredths.begin(), hundredths.end(), 0);
  t->clock.SetHundredthsSequence(hundredths);
  InitSettings(p, "", "");
  p.settings.InputFileName.Assign(VORKEL_FIXTURES "/../../sample/Tarvakki.Fzk");
  const std::string disk_path =
      ::testing::TempDir() + "vorkel_long_use_" + std::to_string(getpid()) + ".txt";
  p.DiskFile.Assign(disk_path);
  p.settings.SentenceCount = kSentences;
  // Every output at once, the printer and the synthesizer sharing the port.
  p.settings.ToDisk = p.settings.ToPrinter = p.settings.ToSynth = true;

  for (int run = 1; run <= 2 * kRunsBetweenLoads; ++run) {
    if (run % kRunsBetweenLoads == 1) {
      ResetStore(p.store);
      ASSERT_EQ(LoadPhraseFile(p).status, LoadStatus::kLoaded);
    }
    t->lst.ClearBytes();
    EXPECT_EQ(RunGeneration(p), RunOutcome::kDone) << "run " << run;  // no key typed: none read
    EXPECT_FALSE(p.run.DiskFailed) << "run " << run;
    ExpectWholeDiskFile(p, disk_path, run);
    const std::string printer_ending = std::string(p.store.Ending.View()) + "\n\n\n\n\r\n";
    EXPECT_TRUE(t->lst.Bytes().ends_with(printer_ending)) << "run " << run;
    EXPECT_EQ(p.run.PhraseCounter, 0);
    EXPECT_EQ(OpeningPhrase(p.store), p.store.FirstPhrase);  // later runs open with both blanks
    EXPECT_EQ(p.store.SectionNo, 1);
    for (int n = 1; n <= kSectionCount; ++n) {
      for (int c = 0; c <= p.store.ModuleCount[n]; ++c) ASSERT_LE(p.store.UseCount[n][c], 30000);
    }
  }
  std::remove(disk_path.c_str());
}

}  // namespace
}  // namespace vorkel

/*
 * Runs the check on phrase files written to a temporary folder or kept as fixtures, and compares
 * the findings with tables of expected lines. Many texts are checked twice, as written and as a
 * UTF-8 twin, and both must give the same findings. The last test feeds files to the loader as
 * well and holds its verdict against that of the check.
 */
#include "phrases/check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "phrases/loader.h"
#include "testing/read_file.h"
#include "testing/temp_folder.h"
#include "testing/test_program.h"
#include "text/text_form.h"

namespace vorkel {
namespace {

constexpr Severity E = Severity::kError;
constexpr Severity W = Severity::kWarning;
using Expected = std::vector<std::pair<int, Severity>>;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Modules "M1$" to "M<count>$", one a line, from line 4; three more sections of one module each.
std::string FileWithFirstSectionOf(int count) {
  std::string file = "Otsikko\r\nLoppu.\r\nAluksi\r\n#";
  for (int n = 1; n <= count; ++n) file += "M" + std::to_string(n) + "$\r\n";
  return file + "#b$\r\n#c$\r\n#d.$\r\n";
}

// Keeps the order of the findings, which the check has sorted by place, so an expected list must
// follow the file from top to bottom.
Expected PairsOf(const PhraseFileCheck& check) {
  Expected pairs;
  for (const Finding& f : check.findings) pairs.emplace_back(f.place.line, f.severity);
  return pairs;
}

class CheckTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  std::string Write(const std::string& bytes) {
    // A new number for each call lets the files of one test stand side by side.
    std::string path = folder_.PathOf("check_" + std::to_string(++files_) + ".fzk");
    // Binary mode keeps CR LF and stray bytes as given. The stream is a temporary, closed at the
    // end of the statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The same text as a Linux editor saves it: UTF-8, LF line ends.
  std::string WriteLinuxTwin(const std::string& cp437_cr_lf) {
    return Write(platform::GlyphsToUtf8(cp437_cr_lf));
  }

  platform::TempFolder folder_{"vorkel_check_"};
  int files_ = 0;
};

TEST_F(CheckTest, EachFixtureGivesItsFindingsInBothForms) {
  // 148 distinct modules of 100 characters and 51 more characters: one too many for a section.
  std::string long_section = "#";
  // From 100 to 247 the number has three digits, so each module has the same length: 4 + 90 + 6 =
  // 100 characters.
  for (int n = 100; n < 248; ++n) {
    long_section += "m" + std::to_string(n) + Repeat(" abcdefghi", 9) + " abcde$\r\n";
  }
  long_section += std::string(51, 'y') + "$\r\n";
  const struct {
    const char* name;
    std::string bytes;
    Expected expected;
  } cases[] = {
      {"clean", ReadFile(VORKEL_FIXTURES "/check_clean.fzk"), {}},
      {"two errors, the second found past the first",
       ReadFile(VORKEL_FIXTURES "/check_errors.fzk"),
       {{6, E}, {10, E}}},
      {"a preface with $, a section without modules, a fifth #",
       ReadFile(VORKEL_FIXTURES "/check_structure.fzk"),
       {{4, W}, {4, E}, {6, E}, {9, E}}},
      {"a preface of many $, told once",
       "O\r\nL\r\nA\r\n$$\r\n$\r\n#A$\r\n#b$\r\n#c$\r\n#d.$\r\n",
       {{4, E}}},
      {"three sections, the last empty",
       ReadFile(VORKEL_FIXTURES "/check_too_few.fzk"),
       {{6, E}, {6, E}}},
      {"every warning",
       ReadFile(VORKEL_FIXTURES "/check_warnings.fzk"),
       {{1, W},
        {2, W},
        {4, W},
        {5, W},
        {6, W},
        {7, W},
        {8, W},
        {9, W},
        {10, W},
        {11, W},
        {12, W},
        {13, W},
        {14, W},
        {15, W},
        {17, W},
        {18, W}}},
      {"a too long section, then the next section read",
       "O\r\nL\r\nA\r\n#A$\r\n" + long_section + "#c$\r\n$\r\n#d.$\r\n",
       {{153, E}, {155, E}}},
      {"a long opening phrase",
       "O\r\nL\r\n" + std::string(255, 'a') + "\r\n#A$\r\n#b$\r\n#c$\r\n#d.$\r\n",
       {{3, E}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& path : {Write(c.bytes), WriteLinuxTwin(c.bytes)}) {
      SCOPED_TRACE(path);
      const PhraseFileCheck check = CheckPhraseFile(path);
      // An unreadable file has no findings and would pass for a clean one in the comparison below.
      ASSERT_TRUE(check.readable);
      EXPECT_EQ(PairsOf(check), c.expected);
    }
  }
}

// Text the loader drops, a file read otherwise than its author wrote it, and a missing ending:
// each warned of at its place, the part of the reason before its colon shown here.
TEST_F(CheckTest, WhatTheLoaderDropsOrReadsOtherwiseIsWarnedOfAtItsPlace) {
  const std::string body = "#A$\r\n#b$\r\n#c$\r\n#d.$\r\n";
  const std::string lf_lines = "O\nL\nA\n#A \xC3\xA4.$\n#b$\n#c$\n#d.$\n";  // with an ä
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> expected;
  } cases[] = {
      {"a line without $ between two sections",
       "O\r\nL\r\nA\r\n#A$\r\n  kunta\r\n#b$\r\n#c$\r\n#d.$\r\n",
       {{5, 3, "moduuli ilman $-merkkiä"}}},
      {"a last line without $",
       "O\r\nL\r\nA\r\n" + body + "\r\nloppu",
       {{9, 1, "moduuli ilman $-merkkiä"}}},
      {"text after a Ctrl-Z",
       "O\r\nL\r\nA\r\n" + body + "\x1A\r\n#e$\r\n",
       {{8, 1, "tekstiä Ctrl-Z-merkin jälkeen"}}},
      {"a Ctrl-Z at the end, as old editors leave it",
       "O\r\nL\r\nA\r\n" + body + "\x1A \r\n\x1A",
       {}},
      {"a stray byte in UTF-8",
       "O\nL\nA\n#A \xC3\xA4.$\n#b \xE9.$\n#c$\n#d.$\n",
       {{5, 4, "virheellinen UTF-8-tavu"}}},
      {"code page 437 throughout", "O\r\nL\r\nA\r\n#A \x84.$\r\n#b \x94.$\r\n#c$\r\n#d.$\r\n", {}},
      {"one CR among LF line ends",
       lf_lines + "#" + "\n\n\nx$\r\ny$\n",
       {{11, 3, "rivinvaihto on eri muotoa kuin muut"}}},
      {"one LF alone among CR LF line ends",
       "O\r\nL\r\nA\r\n#A$\r\n#b$\n#c$\r\n#d.$\r\n",
       {{5, 4, "rivinvaihto on eri muotoa kuin muut"}, {5, 4, "'\n#c' on huomautus eikä moduuli"}}},
      {"one line", "Otsikko\r\n", {{1, 8, "lopetus on tyhjä"}}},
      {"nothing", "", {{1, 1, "otsikko on tyhjä"}, {1, 1, "lopetus on tyhjä"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PhraseFileCheck check = CheckPhraseFile(Write(c.bytes));
    std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> warnings;
    for (const Finding& f : check.findings) {
      // Errors that a case gives as well, as a file without its sections may, do not count here.
      if (f.severity != W) continue;
      // Reasons are held in code page 437 and the expected texts in this source are UTF-8. A
      // reason without a colon is compared whole, since find then gives npos.
      const std::string reason = platform::GlyphsToUtf8(f.reason.View());
      warnings.emplace_back(f.place.line, f.place.column, reason.substr(0, reason.find(':')));
    }
    EXPECT_EQ(warnings, c.expected);
  }
}

TEST_F(CheckTest, ColumnsCountCharacters) {
  const std::string bytes = ReadFile(VORKEL_FIXTURES "/check_warnings.fzk");
  for (const std::string& path : {Write(bytes), WriteLinuxTwin(bytes)}) {
    const PhraseFileCheck check = CheckPhraseFile(path);
    // The indexes below are into the sorted list, so its size must be right before they are used.
    ASSERT_EQ(check.findings.size(), 16u);
    const Finding& blank = check.findings[4];  // "Kuitenkin $": the blank
    EXPECT_EQ(blank.place, (Place{6, 10}));
    // "#" and the eight letters take columns 1 to 9, so the tab is in column 10. Counted in bytes,
    // the UTF-8 twin would give 11, as its ä takes two.
    const Finding& tab = check.findings[11];  // "#hyväksyy<Tab>": after the ä, one character
    EXPECT_EQ(tab.place, (Place{13, 10}));
  }
  // A character that code page 437 lacks, in a UTF-8 file.
  const PhraseFileCheck check =
      CheckPhraseFile(Write("Yö\nLoppu\nAlku\n#Aa$\n#bä € c$\n#c$\n#d.$\n"));
  ASSERT_EQ(check.findings.size(), 1u);
  // "#", "b", "ä" and the blank come before the euro sign, which makes it the fifth character
  // though it is the sixth byte.
  EXPECT_EQ(check.findings[0].place, (Place{5, 5}));
  EXPECT_EQ(check.findings[0].severity, E);
}

TEST_F(CheckTest, DistinctTexts) {
  const PhraseFileCheck sample = CheckPhraseFile(VORKEL_FIXTURES "/../../sample/Tarvakki.Fzk");
  EXPECT_TRUE(sample.findings.empty());
  EXPECT_EQ(sample.modules, (std::array<std::int32_t, 4>{34, 36, 36, 37}));
  // Sentences and statements are added: 1630368 + 47952 = 1678320. The plain number below guards
  // against the same slip in both formulas.
  EXPECT_EQ(sample.texts, 34u * 36 * 36 * 37 + 36 * 36 * 37);
  EXPECT_EQ(sample.texts, 1678320u);

  // Of 160 modules, candidates 0..150 reach modules 1 to 76 and 86 to 160.
  const PhraseFileCheck wide = CheckPhraseFile(Write(FileWithFirstSectionOf(160)));
  // The count of modules is not capped, while the count of texts takes at most 151 of them: 151
  // sentences and, with one module in each other section, 1 statement.
  EXPECT_EQ(wide.modules[0], 160);
  EXPECT_EQ(wide.texts, 151u * 1 * 1 * 1 + 1);
  Expected unreachable;
  for (int module = 77; module <= 85; ++module) unreachable.emplace_back(module + 3, W);
  EXPECT_EQ(PairsOf(wide), unreachable);

  // 151 modules can all be chosen; from 152 on, module 77 no longer can.
  EXPECT_TRUE(CheckPhraseFile(Write(FileWithFirstSectionOf(151))).findings.empty());
  EXPECT_EQ(PairsOf(CheckPhraseFile(Write(FileWithFirstSectionOf(152)))), (Expected{{80, W}}));
  // The module more adds no text, since one is now out of reach.
  EXPECT_EQ(CheckPhraseFile(Write(FileWithFirstSectionOf(152))).texts, 151u + 1);
}

TEST_F(CheckTest, AFileThatCannotBeReadIsToldApartWithTheSystemsReason) {
  const PhraseFileCheck missing = CheckPhraseFile(folder_.PathOf("ei_ole.fzk"));
  EXPECT_FALSE(missing.readable);
  EXPECT_EQ(missing.system_error, ENOENT);
  EXPECT_FALSE(CheckPhraseFile(folder_.Path()).readable);  // a folder
  // On Linux this file opens, but reading it from address 0 fails, so it tests the failure of a
  // read rather than of an open. Which errno comes is left open.
  const PhraseFileCheck memory = CheckPhraseFile("/proc/self/mem");
  EXPECT_FALSE(memory.readable);
  EXPECT_NE(memory.system_error, 0);
}

// The loader and the check never disagree: a file loads exactly when the check finds no error,
// and a refused file names the line and reason of the check's first error.
void ExpectLoaderAgrees(const std::string& path) {
  SCOPED_TRACE(path);
  const PhraseFileCheck check = CheckPhraseFile(path);
  auto t = MakeTestProgram();
  t->p.settings.InputFileName.Assign(path);
  const LoadResult load = LoadPhraseFile(t->p);
  if (!check.readable) {
    EXPECT_EQ(load.status, LoadStatus::kNotFound);
    return;
  }
  // The findings are sorted by place, so this is the error nearest the start of the file; warnings
  // before it are passed over.
  const auto error = std::find_if(check.findings.begin(), check.findings.end(),
                                  [](const Finding& f) { return f.severity == E; });
  // A file with warnings alone must still load.
  if (error == check.findings.end()) {
    EXPECT_EQ(load.status, LoadStatus::kLoaded);
    return;
  }
  EXPECT_EQ(load.status, LoadStatus::kRefused);
  EXPECT_EQ(load.line, error->place.line);
  EXPECT_EQ(load.reason, error->reason);
}

TEST_F(CheckTest, TheLoaderAgreesOnEveryFixture) {
  std::vector<std::string> paths = {VORKEL_FIXTURES "/../../sample/Tarvakki.Fzk",
                                    Write(FileWithFirstSectionOf(160))};
  // Fixtures are found by listing the folder, so a new one is covered without being named here.
  // The order of the listing is unspecified, which does no harm as each file is checked by itself.
  for (const auto& entry : std::filesystem::directory_iterator(VORKEL_FIXTURES)) {
    const std::string name = entry.path().string();
    if (name.ends_with(".fzk") || name.ends_with(".Fzk")) {
      paths.push_back(name);
      paths.push_back(WriteLinuxTwin(ReadFile(name)));
    }
  }
  for (const std::string& path : paths) ExpectLoaderAgrees(path);
}

}  // namespace
}  // namespace vorkel

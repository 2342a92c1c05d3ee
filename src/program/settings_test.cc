/*
 * Checks how the start-up settings come out of the command line. The helpers for the name, the
 * count and the line width are run over tables of cases, with the input streamed into each failure
 * message so that the failing row can be told. InitSettings is then run on a whole test program,
 * once with its state spoiled beforehand and once with both arguments empty.
 */
#include "program/settings.h"

#include <gtest/gtest.h>

#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

TEST(PhraseFileNameFromTest, DefaultWildcardsCutAndFirstLetter) {
  // The euro sign has no code page 437 character, so name and system must differ in that row: one
  // byte shown, the UTF-8 bytes kept for opening.
  const std::string square(1, platform::kSubstituteGlyph);
  const struct {
    std::string_view argument;  // UTF-8, as Linux passes it
    std::string name;           // code page 437
    std::string_view system;    // the bytes that open the file
  } cases[] = {
      {"", "Tarvakki.Fzk", "Tarvakki.Fzk"},
      {"*", "Tarvakki.Fzk", "Tarvakki.Fzk"},
      {"*.*", "Tarvakki.Fzk", "Tarvakki.Fzk"},
      {"*.txt", "*.txt", "*.txt"},
      {"story.txt", "Story.txt", "Story.txt"},
      {"äijä.txt", std::string("äijä.txt"_cp), "äijä.txt"},  // only a..z are upper-cased
      {"öljy.fzk", std::string("öljy.fzk"_cp), "öljy.fzk"},
      {"åÄÖ", std::string("åÄÖ"_cp), "åÄÖ"},
      {"abcdefghijklmnopqrst", "Abcdefghijklm", "Abcdefghijklm"},  // 20 characters: the first 13
      {"abcdefghijklm", "Abcdefghijklm", "Abcdefghijklm"},
      {"abcdefghijklmn", "Abcdefghijklm", "Abcdefghijklm"},
      {"ääääääää.fzk", std::string("ääääääää.fzk"_cp), "ääääääää.fzk"},  // 12 characters, 20 bytes
      {"häämatka.fzkx", std::string("Häämatka.fzkx"_cp), "Häämatka.fzkx"},   // 13 characters
      {"häämatkat.fzkx", std::string("Häämatkat.fzk"_cp), "Häämatkat.fzk"},  // 14 characters
      {"€uro.fzk", square + "uro.fzk", "€uro.fzk"},  // shown with a square, opened as given
      {"1abc", "1abc", "1abc"},
  };
  for (const auto& c : cases) {
    const platform::GivenFileName given = PhraseFileNameFrom(c.argument);
    EXPECT_EQ(given.name.View(), c.name) << c.argument;
    EXPECT_EQ(given.system.View(), c.system) << c.argument;
  }
}

// A number is taken whole or not at all, so "12x" gives the default and not 12, while "$10" is
// read as hexadecimal. 0, -3 and 9000 lie outside the menu's 1 to 5000 and still pass. 40000 wraps
// in 16 bits: 40000 - 65536 = -25536.
TEST(SentenceCountFromTest, DefaultOnErrorOtherwiseUnchecked) {
  const struct {
    std::string_view argument;
    std::int16_t count;
  } cases[] = {
      {"", 6},    {"20", 20}, {"12x", 6}, {"abc", 6},     {"$10", 16},
      {"  7", 7}, {"0", 0},   {"-3", -3}, {"9000", 9000}, {"40000", -25536},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SentenceCountFrom(c.argument), c.count) << c.argument;
  }
}

// The last two rows leave the 8-bit range: 20 - 25 = -5 becomes 251, and 250 - (-10) = 260 becomes
// 4. The latter holds only while the margin is read as signed.
TEST(DeriveLineWidthTest, ScreenWidthLessTheSignedMarginInEightBits) {
  const struct {
    int screen_width;
    int right_margin;
    int line_width;
  } cases[] = {{80, 5, 75}, {30, 25, 5}, {150, 1, 149}, {20, 25, 251}, {250, -10, 4}};
  for (const auto& c : cases) {
    Settings s;
    s.ScreenWidth = static_cast<std::uint8_t>(c.screen_width);
    s.RightMargin = static_cast<std::int8_t>(c.right_margin);
    EXPECT_EQ(DeriveLineWidth(s), c.line_width) << c.screen_width << " " << c.right_margin;
  }
}

TEST(InitSettingsTest, DefaultsArgumentsRunStateAndAnEmptyStore) {
  auto t = MakeTestProgram();
  Program& p = t->p;
  // Everything InitSettings sets, first spoiled.
  p.settings = Settings{};
  // Each value here differs from the one expected later, so a field that InitSettings left alone
  // would fail its check.
  p.settings.ScreenWidth = 120;
  p.settings.RightMargin = 9;
  p.settings.LeftMargin = 9;
  p.settings.LineWidth = 1;
  p.settings.ParagraphLength = 1;
  p.settings.StatementPercent = 99;
  p.settings.ToPrinter = p.settings.ToDisk = p.settings.ToSynth = true;
  p.run.LastPhrase.Assign("old");
  p.run.Capitalize = true;
  p.run.PhraseCounter = 17;
  p.store.SectionNo = 3;
  // Spoils all four sections, so a reset that missed one would show.
  for (int n = 1; n <= kSectionCount; ++n) {
    p.store.ModuleCount[n] = 5;
    p.store.SectionLength[n] = 40;
    p.store.UseCount[n].Fill(7);
  }

  // 20 is not the default count of 6, which proves that the second argument is used.
  InitSettings(p, "*", "20");

  const Settings& s = p.settings;
  EXPECT_EQ(s.InputFileName.View(), "Tarvakki.Fzk");
  EXPECT_EQ(s.SentenceCount, 20);
  EXPECT_EQ(s.ScreenWidth, 80);
  EXPECT_EQ(s.RightMargin, 5);
  EXPECT_EQ(s.LeftMargin, 3);
  // 80 - 5; a width derived from the spoiled 120 and 9 would be 111.
  EXPECT_EQ(s.LineWidth, 75);
  EXPECT_EQ(s.ParagraphLength, 6);
  EXPECT_EQ(s.StatementPercent, 12);
  EXPECT_FALSE(s.ToPrinter || s.ToDisk || s.ToSynth);
  EXPECT_EQ(p.run.LastPhrase.View(), " ");
  EXPECT_FALSE(p.run.Capitalize);
  EXPECT_EQ(p.run.PhraseCounter, 0);
  EXPECT_EQ(p.store.SectionNo, 0);
  for (int n = 1; n <= kSectionCount; ++n) {
    EXPECT_EQ(p.store.ModuleCount[n], 0);
    EXPECT_EQ(p.store.SectionLength[n], 0);
    // Runs over the counts of candidates 0 to 150, not just those of the 5 modules set above.
    for (auto uses : p.store.UseCount[n]) EXPECT_EQ(uses, 0);
  }
}

TEST(InitSettingsTest, NoArguments) {
  auto t = MakeTestProgram();
  // Empty strings stand for absent arguments, so both defaults are taken in one call.
  InitSettings(t->p, "", "");
  EXPECT_EQ(t->p.settings.InputFileName.View(), "Tarvakki.Fzk");
  EXPECT_EQ(t->p.settings.SentenceCount, 6);
}

}  // namespace
}  // namespace vorkel

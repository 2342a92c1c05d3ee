#include "phrases/language_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/text_form.h"
#include "platform/voikko_checker.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

// The real checker: the install script puts libvoikko and its dictionary on every test machine.
platform::FinnishChecker& Checker() {
  static const platform::OpenedChecker opened = platform::OpenVoikkoChecker();
  if (!opened.checker) ADD_FAILURE() << "no Finnish checker: " << opened.reason;
  return *opened.checker;
}

struct Expected {
  std::int32_t line;
  std::int32_t column;
  std::string reason;  // in UTF-8

  friend bool operator==(const Expected&, const Expected&) = default;
  friend void PrintTo(const Expected& e, std::ostream* out) {
    *out << e.line << ":" << e.column << ": " << e.reason;
  }
};

std::vector<Expected> Found(const PhraseFileTexts& file) {
  std::vector<Expected> found;
  for (const LanguageFinding& f : CheckLanguage(file, Checker())) {
    found.push_back({f.line, f.column, platform::GlyphsToUtf8(f.reason)});
  }
  return found;
}

// A file whose every text is clean; each test spoils a part of it. Texts stand one a line.
PhraseFileTexts CleanFile() {
  PhraseFileTexts file;
  file.title = {"Selvitys hallinnon kehittämisestä"_cp, 1, 1};
  file.ending = {"Asia jätetään pöydälle."_cp, 2, 1};
  file.opening = {"Selvityksen aluksi on syytä todeta, että"_cp, 3, 1};
  file.sections[0] = {{"Kuitenkin", 4, 2}, {"Tutkijoiden mukaan", 5, 1}};
  file.sections[1] = {{"kunnan+valtuusto", 6, 2}, {"sosiaali- ja terveys+lautakunta", 7, 1}};
  file.sections[2] = {{"on päättänyt"_cp, 8, 2}, {"on hyväksynyt"_cp, 9, 1}};
  file.sections[3] = {{"uudistuksen.", 10, 2}, {"hallinnon kehittämisen."_cp, 11, 1}};
  return file;
}

TEST(LanguageCheckTest, ACleanFileWithJoinsAndAHyphenatedCompoundGivesNothing) {
  EXPECT_EQ(Found(CleanFile()), std::vector<Expected>{});
}

TEST(LanguageCheckTest, UnknownWordsAreToldAtTheirOwnPlacesWithSuggestions) {
  PhraseFileTexts file = CleanFile();
  file.title.text = "Selvitys hallinon kehittämisestä"_cp;
  file.sections[3][1] = {"virheelistä tietoa."_cp, 12, 1};
  // The join is read as the generator writes it: one word, found where it begins.
  file.sections[1][1] = {"sosiaali- ja terveys+lautakun+ta", 7, 1};
  file.sections[1][0] = {"kunnan+valtusto", 6, 2};
  const std::vector<Expected> found = Found(file);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].line, 1);
  EXPECT_EQ(found[0].column, 10);
  EXPECT_TRUE(found[0].reason.starts_with("tuntematon sana 'hallinon' (hallinnon"))
      << found[0].reason;
  EXPECT_TRUE(found[0].reason.ends_with("?)")) << found[0].reason;
  EXPECT_EQ(found[1].line, 6);
  EXPECT_EQ(found[1].column, 2);
  EXPECT_TRUE(found[1].reason.starts_with("tuntematon sana 'kunnanvaltusto' (kunnanvaltuusto"))
      << found[1].reason;
  EXPECT_EQ(found[2].line, 12);
  EXPECT_EQ(found[2].column, 1);
  EXPECT_TRUE(found[2].reason.starts_with("tuntematon sana 'virheelistä' (virheellistä"))
      << found[2].reason;
}

TEST(LanguageCheckTest, AWordOnTheSecondLineOfAModuleIsFoundThere) {
  PhraseFileTexts file = CleanFile();
  file.sections[2][1] = {"on\r\nhyvksynyt", 9, 1};
  std::vector<Expected> expected = {
      {10, 1, "tuntematon sana 'hyvksynyt' (hyväksynyt?)"},
  };
  EXPECT_EQ(Found(file), expected);
}

TEST(LanguageCheckTest, GrammarIsToldOncePerModuleAndKindInTheCheckersWords) {
  PhraseFileTexts file = CleanFile();
  file.sections[2][0] = {"on on päättänyt"_cp, 8, 2};
  file.sections[3][0] = {"uudistuksen", 10, 2};  // no full stop: the sentence runs on
  const std::vector<Expected> found = Found(file);
  std::vector<Expected> expected = {
      {8, 2, "Sana on kirjoitettu kahteen kertaan."},
      {10, 2, "Välimerkki puuttuu virkkeen lopusta."},
  };
  EXPECT_EQ(found, expected);
}

TEST(LanguageCheckTest, AnOpenerInLowerCaseIsToldAtItsModule) {
  PhraseFileTexts file = CleanFile();
  file.sections[0][1] = {"tutkijoiden mukaan", 5, 1};
  const std::vector<Expected> found = Found(file);
  std::vector<Expected> expected = {
      {5, 1, "Sana on kirjoitettava isolla alkukirjaimella."},
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace vorkel

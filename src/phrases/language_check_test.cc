/*
 * Runs the spelling and grammar checks with the real Finnish checker and compares their findings
 * by place and wording. A test starts from CleanFile, spoils some of its texts and hands it to
 * Found, which lets both checks report into one ExpectedList and sorts the result by place. The
 * texts are built by hand, without the phrase reader, so an expected line and column follow from
 * the start given beside the text.
 */
#include "phrases/language_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/voikko_checker.h"
#include "text/cp437.h"
#include "text/text_form.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

// The real checker: the install script puts libvoikko and its dictionary on every test machine.
platform::FinnishChecker& Checker() {
  // Opened on the first call and kept until the process ends, so the reference returned stays
  // valid from test to test.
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

class ExpectedList final : public FindingSink {
 public:
  void Take(const Finding& f) override {
    EXPECT_EQ(f.severity, Severity::kWarning);
    // Reasons arrive in code page 437; in UTF-8 they can be compared with plain literals of this
    // source.
    found.push_back({static_cast<std::int32_t>(f.place.line),
                     static_cast<std::int32_t>(f.place.column),
                     platform::GlyphsToUtf8(f.reason.View())});
  }
  std::vector<Expected> found;
};

std::vector<Expected> Found(const PhraseFileTexts& file) {
  ExpectedList list;
  CheckSpelling(file, Checker(), list);
  CheckGrammar(file, Checker(), list);
  // Spelling findings are collected before grammar ones, so the sort restores the order of the
  // file. Being stable, it keeps spelling first where both stand at one place.
  std::stable_sort(list.found.begin(), list.found.end(), [](const auto& a, const auto& b) {
    return std::pair(a.line, a.column) < std::pair(b.line, b.column);
  });
  return list.found;
}

// A file whose every text is clean; each test spoils a part of it. Texts stand one a line.
PhraseFileTexts CleanFile() {
  PhraseFileTexts file;
  file.title = {std::string("Selvitys hallinnon kehittämisestä"_cp), {1, 1}};
  file.ending = {std::string("Asia jätetään pöydälle."_cp), {2, 1}};
  file.opening = {std::string("Selvityksen aluksi on syytä todeta, että"_cp), {3, 1}};
  // The first module of a section starts in column 2, as if after its "#"; the second starts a
  // line of its own.
  file.sections[0] = {{"Kuitenkin", {4, 2}}, {"Tutkijoiden mukaan", {5, 1}}};
  file.sections[1] = {{"kunnan+valtuusto", {6, 2}}, {"sosiaali- ja terveys+lautakunta", {7, 1}}};
  file.sections[2] = {{std::string("on päättänyt"_cp), {8, 2}},
                      {std::string("on hyväksynyt"_cp), {9, 1}}};
  file.sections[3] = {{"uudistuksen.", {10, 2}},
                      {std::string("hallinnon kehittämisen."_cp), {11, 1}}};
  return file;
}

TEST(LanguageCheckTest, ACleanFileWithJoinsAndAHyphenatedCompoundGivesNothing) {
  EXPECT_EQ(Found(CleanFile()), std::vector<Expected>{});
}

TEST(LanguageCheckTest, UnknownWordsAreToldAtTheirOwnPlacesWithSuggestions) {
  PhraseFileTexts file = CleanFile();
  // "Selvitys " takes columns 1 to 9, so the misspelt word stands at column 10.
  file.title.text = "Selvitys hallinon kehittämisestä"_cp;
  file.sections[3][1] = {std::string("virheelistä tietoa."_cp), {12, 1}};
  // The join is read as the generator writes it: one word, found where it begins.
  file.sections[1][0] = {"kunnan+valtusto", {6, 2}};
  const std::vector<Expected> found = Found(file);
  ASSERT_EQ(found.size(), 3u);
  const Expected& title = found[0];
  EXPECT_EQ(std::pair(title.line, title.column), std::pair(1, 10));
  // Pins the first suggestion and the closing mark, leaving later suggestions of the dictionary
  // free to differ.
  EXPECT_TRUE(title.reason.starts_with("tuntematon sana 'hallinon' (hallinnon")) << title.reason;
  EXPECT_TRUE(title.reason.ends_with("?)")) << title.reason;
  EXPECT_EQ(std::pair(found[1].line, found[1].column), std::pair(6, 2));
  EXPECT_TRUE(found[1].reason.starts_with("tuntematon sana 'kunnanvaltusto' (kunnanvaltuusto"))
      << found[1].reason;
  EXPECT_EQ(std::pair(found[2].line, found[2].column), std::pair(12, 1));
  EXPECT_TRUE(found[2].reason.starts_with("tuntematon sana 'virheelistä' (virheellistä"))
      << found[2].reason;
}

TEST(LanguageCheckTest, AWordOnTheSecondLineOfAModuleIsFoundThere) {
  PhraseFileTexts file = CleanFile();
  file.sections[2][1] = {"on\r\nhyvksynyt", {9, 1}};
  std::vector<Expected> expected = {
      {10, 1, "tuntematon sana 'hyvksynyt' (hyväksynyt?)"},
  };
  EXPECT_EQ(Found(file), expected);
}

TEST(LanguageCheckTest, ALongUnknownWordIsShownCut) {
  PhraseFileTexts file = CleanFile();
  // "Kuitenkin " is 10 characters from column 2, so the word begins at column 12. Of its 70
  // letters 60 are shown; without a suggestion the bracketed part is left out.
  file.sections[0][0].text = "Kuitenkin " + std::string(70, 'q');
  std::vector<Expected> expected = {
      {4, 12, "tuntematon sana '" + std::string(60, 'q') + "...'"},
  };
  EXPECT_EQ(Found(file), expected);
}

// Each module stands in some sentence, most in many; each finding is told once, where it starts.
TEST(LanguageCheckTest, GrammarIsToldOncePerModuleAndKindInOurWords) {
  PhraseFileTexts file = CleanFile();
  file.sections[2][1] = {std::string("on on hyväksynyt"_cp), {9, 1}};
  file.sections[1][1] = {"sosiaali- ja  terveys+lautakunta", {7, 1}};
  file.sections[3][1] = {std::string("hallinnon kehittämisen. se on hyvä."_cp), {11, 1}};
  // "sosiaali- ja" fills columns 1 to 12, so the first of the two blanks is 13; "hallinnon
  // kehittämisen. " fills 1 to 24, so "se" is at 25. That small letter is told because it opens a
  // sentence inside the module, not the module itself.
  std::vector<Expected> expected = {
      {7, 13, "ylimääräinen väli"},
      {9, 1, "sama sana kahteen kertaan"},
      {11, 25, "sana kirjoitetaan isolla alkukirjaimella"},
  };
  EXPECT_EQ(Found(file), expected);
}

// A lower-case opener, a blank before "$" and an object without its full stop: the file's rules
// tell each of them, so the grammar adds nothing.
TEST(LanguageCheckTest, FaultsTheRulesTellAreNotToldTwice) {
  PhraseFileTexts file = CleanFile();
  file.sections[0][1] = {"tutkijoiden mukaan", {5, 1}};
  file.sections[2][1] = {std::string("on hyväksynyt "_cp), {9, 1}};
  file.sections[3][0] = {"uudistuksen", {10, 2}};
  EXPECT_EQ(Found(file), std::vector<Expected>{});
}

}  // namespace
}  // namespace vorkel

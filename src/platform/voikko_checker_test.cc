/*
 * Runs the checker against the installed libvoikko and its Finnish dictionary, so the expected
 * words, suggestions and findings depend on that data. The fixture opens one checker and the tests
 * share it, each covering one of Spell, Words and CheckGrammar.
 */
#include "platform/voikko_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.h"

namespace vorkel::platform {
namespace {

// The real library and dictionary: the install script puts both on every test machine. Without
// them each test fails in SetUp, and its body does not run.
class VoikkoCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, so the dictionary is opened once although a new fixture object is made for each
    // test. The fixture only borrows the pointer.
    static const OpenedChecker opened = OpenVoikkoChecker();
    ASSERT_NE(opened.checker, nullptr) << "no Finnish checker: " << opened.reason;
    checker_ = opened.checker.get();
  }
  FinnishChecker& Checker() { return *checker_; }

 private:
  FinnishChecker* checker_ = nullptr;
};

TEST_F(VoikkoCheckerTest, SpellKnowsTheSampleWordsAndSuggestsForTypos) {
  struct Case {
    std::string_view word;  // code page 437
    bool known;
    std::string_view first_suggestion;
  };
  // The known words include a trailing hyphen, a colon and figures, which must not count as
  // errors. Their first_suggestion is not read.
  const Case cases[] = {
      {"hallinon", false, "hallinnon"},
      {"virheelistä"_cp, false, "virheellistä"_cp},
      {"kunnanvaltuusto", true, ""},
      {"ohjausryhmän"_cp, true, ""},
      {"Kansainvälisessä"_cp, true, ""},
      {"sosiaali-", true, ""},
      {"EU:n", true, ""},
      {"2030-luvulla", true, ""},
  };
  for (const Case& c : cases) {
    const Spelling spelling = Checker().Spell(c.word, 3);
    EXPECT_EQ(spelling.known, c.known) << c.word;
    if (c.known) {
      EXPECT_TRUE(spelling.suggestions.empty()) << c.word;
    } else {
      // Stops the test here if the list is empty, since front() below needs an element.
      ASSERT_FALSE(spelling.suggestions.empty()) << c.word;
      EXPECT_EQ(spelling.suggestions.front(), c.first_suggestion);
      EXPECT_LE(spelling.suggestions.size(), 3u);
    }
  }
}

TEST_F(VoikkoCheckerTest, WordsAreFoundAtTheirCharacters) {
  // The hyphen and the colon belong to their words, the comma and the full stop do not. The last
  // word must come out as {28, 5}: ä and ö are one byte each in code page 437.
  const std::string_view text = "Sosiaali- ja EU:n, 5 kertaa pöytä."_cp;
  std::vector<std::string_view> words;
  for (const TextSpan& span : Checker().Words(text)) {
    words.push_back(text.substr(span.start, span.length));
  }
  constexpr std::string_view kTable = "pöytä"_cp;
  std::vector<std::string_view> expected = {"Sosiaali-", "ja", "EU:n", "5", "kertaa", kTable};
  EXPECT_EQ(words, expected);
}

TEST_F(VoikkoCheckerTest, GrammarFindsADoubledWordAndASentenceWithoutItsStop) {
  const std::string_view text = "Kunta on on päättänyt asiasta. Lautakunta hyväksyi sen"_cp;
  const std::vector<GrammarFinding> findings = Checker().CheckGrammar(text);
  // The spans expected are {6, 5} for the doubled word and {51, 3} for the last word, which lacks
  // its full stop.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(text.substr(findings[0].span.start, findings[0].span.length), "on on");
  EXPECT_EQ(findings[0].description, "sama sana kahteen kertaan");
  EXPECT_EQ(text.substr(findings[1].span.start, findings[1].span.length), "sen");
  EXPECT_EQ(findings[1].description, "virkkeen lopusta puuttuu välimerkki"_cp);
  EXPECT_NE(findings[0].kind, findings[1].kind);
  EXPECT_EQ(findings[0].fault, GrammarFault::kOther);
  EXPECT_EQ(findings[1].fault, GrammarFault::kNoSentenceEnd);
  // The findings come in the order of the text: the small first letter, then the double blank,
  // although their codes are 7 and 2.
  const std::vector<GrammarFinding> more = Checker().CheckGrammar("kunta  on päättänyt."_cp);
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[0].fault, GrammarFault::kNoCapital);
  EXPECT_EQ(more[1].fault, GrammarFault::kExtraBlank);
  EXPECT_TRUE(Checker().CheckGrammar("Kunta on päättänyt asiasta."_cp).empty());
}

}  // namespace
}  // namespace vorkel::platform

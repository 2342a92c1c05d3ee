/*
 * Checks ParseOptions from the outside: argument words go in through Parse, and the fields of the
 * returned Options are compared. One test covers lines that are accepted, with values in both
 * forms and defaults left alone; the other walks a table of lines that must be refused. The
 * refusal texts are compared whole, so a change of wording in the shared fault messages shows up
 * here as well.
 */
#include "kirjoitin/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorkel::kirjoitin {
namespace {

// Puts a program name first, because ParseOptions skips the first argument. Without an lpt1 the
// variable counts as unset, so a line must bring its own path.
Options Parse(std::vector<const char*> words, const char* lpt1 = nullptr) {
  words.insert(words.begin(), "vorkel-kirjoitin");
  return ParseOptions(words, lpt1);
}

TEST(Options, ReadsEveryOptionInBothForms) {
  const Options a = Parse({"--pdf", "a.pdf", "--idle=0.5", "--paper", "letter", "--lp=", "/tmp/f"});
  EXPECT_EQ(a.action, Options::Action::kRun);
  EXPECT_EQ(a.outputs.pdf_path, "a.pdf");
  EXPECT_EQ(a.idle_ms, 500);
  // The height tells the papers apart: 792 for letter, 841 for A4.
  EXPECT_EQ(a.outputs.paper.height, kLetter.height);
  // An lp_queue without a value would not equal "", so this also proves that the option was seen.
  EXPECT_EQ(a.outputs.lp_queue, "");
  EXPECT_EQ(a.path, "/tmp/f");
  EXPECT_EQ(a.outputs.lp_timeout_ms, 30000);

  const Options b = Parse(
      {"--lp", "jono", "--pdf-dir=d", "--text", "--ff-ends-job", "--log", "-", "--", "--portti"});
  EXPECT_EQ(b.outputs.lp_queue, "jono");
  EXPECT_EQ(b.outputs.pdf_dir, "d");
  EXPECT_TRUE(b.outputs.text);
  EXPECT_TRUE(b.form_feed_ends_job);
  EXPECT_EQ(b.log_path, "-");
  // After "--" a word that looks like an option is taken as the path.
  EXPECT_EQ(b.path, "--portti");
  EXPECT_EQ(b.idle_ms, 10000);

  EXPECT_EQ(Parse({"--text", "--idle", "0,25", "/tmp/f"}).idle_ms, 250);  // a decimal comma
  EXPECT_EQ(Parse({"--text", "--idle=2", "/tmp/f"}).idle_ms, 2000);
  // Half a second lies within the 0.1 s minimum; 0,05 in the other test does not.
  EXPECT_EQ(Parse({"--lp=", "--lp-timeout", "0,5", "/tmp/f"}).outputs.lp_timeout_ms, 500);
  EXPECT_EQ(Parse({"--lp=", "--lp-timeout=3600", "/tmp/f"}).outputs.lp_timeout_ms, 3600000);
  // With no path on the line, the one from the variable is used.
  EXPECT_EQ(Parse({"--text"}, "/tmp/lpt").path, "/tmp/lpt");
  // No path is given here, yet the line is not refused: help is answered before the port is
  // checked.
  EXPECT_EQ(Parse({"--text", "--help"}).action, Options::Action::kHelp);
  EXPECT_EQ(Parse({"-V"}).action, Options::Action::kVersion);
}

// Each case breaks one rule and is otherwise usable, so the refusal can only come from that rule.
// Null and "" for lpt1 must give the same text.
TEST(Options, SaysWhyALineWillNotDo) {
  struct Case {
    std::vector<const char*> words;
    const char* lpt1;
    const char* refusal;
  };
  const Case cases[] = {
      {{"--text"}, nullptr, "portin polku puuttuu: anna POLKU tai aseta VORKEL_LPT1"},
      {{"--text"}, "", "portin polku puuttuu: anna POLKU tai aseta VORKEL_LPT1"},
      {{"/tmp/f"}, nullptr, "tulostuskohde puuttuu: anna --pdf, --pdf-dir, --lp tai --text"},
      {{"--text", "--kuva", "/tmp/f"}, nullptr, "tuntematon valitsin '--kuva'"},
      {{"--text", "/tmp/f", "/tmp/g"}, nullptr, "ylimääräinen argumentti '/tmp/g'"},
      {{"--text", "--idle", "0", "/tmp/f"},
       nullptr,
       "valitsimen '--idle' arvo '0' ei kelpaa: sekunteja 0,01-86400"},
      {{"--text", "--idle=x", "/tmp/f"},
       nullptr,
       "valitsimen '--idle' arvo 'x' ei kelpaa: sekunteja 0,01-86400"},
      {{"--text", "--idle=0,5,5", "/tmp/f"},
       nullptr,
       "valitsimen '--idle' arvo '0,5,5' ei kelpaa: sekunteja 0,01-86400"},
      {{"--lp=", "--lp-timeout", "0,05", "/tmp/f"},
       nullptr,
       "valitsimen '--lp-timeout' arvo '0,05' ei kelpaa: sekunteja 0,1-3600"},
      {{"--lp=", "--lp-timeout=3601", "/tmp/f"},
       nullptr,
       "valitsimen '--lp-timeout' arvo '3601' ei kelpaa: sekunteja 0,1-3600"},
      {{"--text", "--paper", "a5", "/tmp/f"},
       nullptr,
       "valitsimen '--paper' arvo 'a5' ei kelpaa: a4 tai letter"},
      {{"--text=1", "/tmp/f"}, nullptr, "valitsin '--text' ei ota arvoa"},
      {{"/tmp/f", "--pdf"}, nullptr, "valitsin '--pdf' tarvitsee arvon"},
      {{"--pdf=", "/tmp/f"}, nullptr, "valitsin '--pdf' tarvitsee arvon"},
  };
  for (const Case& c : cases) {
    const Options options = Parse(c.words, c.lpt1);
    EXPECT_EQ(options.action, Options::Action::kRefuse);
    EXPECT_EQ(options.refusal, c.refusal);
  }
}

}  // namespace
}  // namespace vorkel::kirjoitin

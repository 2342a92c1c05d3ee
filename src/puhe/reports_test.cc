/*
 * Pins the exact Finnish wording of the end report and of the reasons given for a failed text.
 * Both tests compare whole strings, so a changed word, case ending or line order breaks them.
 * Nothing is spoken here: tallies are filled by hand, and exit codes and messages are literals.
 */
#include "puhe/reports.h"

#include <gtest/gtest.h>

namespace vorkel::puhe {
namespace {

// The reason is set even when failed is 0, so the empty report below also shows that first_failure
// alone adds no line.
VoiceTally Tally(int spoken, int failed, int dropped) {
  VoiceTally tally;
  tally.spoken = spoken;
  tally.failed = failed;
  tally.dropped = dropped;
  tally.first_failure = "syy";
  return tally;
}

TEST(TallyReport, CountsAgreeWithTheirNumber) {
  struct Case {
    int count;
    const char* dropped;
    const char* failed;  // count texts failed of count + 1
  };
  // The ending follows the numeral as spoken: 3 gives "3:sta" (kolmesta), 7 gives "7:stä"
  // (seitsemästä).
  const Case cases[] = {
      {1, "1 teksti jäi puhumatta", "puhe epäonnistui 1 tekstissä 2:sta: syy"},
      {2, "2 tekstiä jäi puhumatta", "puhe epäonnistui 2 tekstissä 3:sta: syy"},
      {6, "6 tekstiä jäi puhumatta", "puhe epäonnistui 6 tekstissä 7:stä: syy"},
      {100, "100 tekstiä jäi puhumatta", "puhe epäonnistui 100 tekstissä 101:stä: syy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // One spoken text joins the failed ones, so a count of 6 reports a total of 6 + 1 = 7.
    EXPECT_EQ(
        TallyReport(Tally(1, c.count, c.count), ""),
        (std::vector<std::string>{c.dropped, c.failed,
                                  "espeak-ng:n viestit saa talteen valitsimella --log TIEDOSTO"}));
  }
  // None dropped and none failed: nothing to tell. One text, failed: the total's ending agrees.
  EXPECT_EQ(TallyReport(Tally(6, 0, 0), ""), std::vector<std::string>{});
  EXPECT_EQ(TallyReport(Tally(0, 1, 0), "e.log"),
            (std::vector<std::string>{"puhe epäonnistui 1 tekstissä 1:stä: syy",
                                      "espeak-ng:n viestit ovat tiedostossa e.log"}));
}

TEST(SpeechFailureReason, TellsTheCommonFailuresInFinnishFirst) {
  struct Case {
    int status;
    const char* messages;
    const char* reason;
  };
  // Status 0 with a message still yields a reason. Only the first line is quoted, so "more"
  // disappears; in the last row control bytes become \x escapes and each malformed UTF-8 byte
  // becomes U+FFFD.
  const Case cases[] = {
      {kSpeechNotStarted, "", "espeak-ng ei käynnisty: asenna Debian-paketti espeak-ng"},
      {kSpeechCommandNotFound, "", "espeak-ng ei käynnisty: asenna Debian-paketti espeak-ng"},
      {1, "", "espeak-ng päättyi paluuarvolla 1"},
      {1, "Error: The specified espeak-ng voice does not exist.\n",
       "suomen ääntä ei ole: asenna Debian-paketti espeak-ng-data (Error: The specified "
       "espeak-ng voice does not exist.)"},
      {0, "ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM default\nmore\n",
       "äänilaite puuttuu tai on varattu (ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown "
       "PCM default)"},
      {0, "kummallinen viesti\n", "espeak-ng ilmoitti virheestä (kummallinen viesti)"},
      {0, "\x1b]0;otsikko\x07\x1b[2Jv\xe4\xe4r\xc3\n",
       "espeak-ng ilmoitti virheestä "
       "(\\x1B]0;otsikko\\x07\\x1B[2Jv\xEF\xBF\xBD\xEF\xBF\xBDr\xEF\xBF\xBD)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpeechFailureReason(c.status, c.messages), c.reason);
}

}  // namespace
}  // namespace vorkel::puhe

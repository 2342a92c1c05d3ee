/*
 * Checks the whole text of the page and failure lines for several counts, since the noun and the
 * ending both change with the number.
 */
#include "kirjoitin/log_lines.h"

#include <gtest/gtest.h>

namespace vorkel::kirjoitin {
namespace {

TEST(LogLines, CountsAgreeWithTheirNumber) {
  struct Case {
    int count;
    const char* pages;
    const char* unsaved;
    const char* failed;
  };
  // Only 1 takes the singular; 0 takes the same form as 2 and above, including "viimeisin".
  const Case cases[] = {
      {0, "0 sivua", "0 sivua jäi tallentamatta", "0 työtä epäonnistui, viimeisin: syy"},
      {1, "1 sivu", "1 sivu jäi tallentamatta", "1 työ epäonnistui: syy"},
      {2, "2 sivua", "2 sivua jäi tallentamatta", "2 työtä epäonnistui, viimeisin: syy"},
      {6, "6 sivua", "6 sivua jäi tallentamatta", "6 työtä epäonnistui, viimeisin: syy"},
      {100, "100 sivua", "100 sivua jäi tallentamatta", "100 työtä epäonnistui, viimeisin: syy"},
  };
  for (const Case& c : cases) {
    // Names the count in a failure message, as the loop runs the same three checks for each row.
    SCOPED_TRACE(c.count);
    EXPECT_EQ(PagesLine(c.count, true), c.pages);
    EXPECT_EQ(PagesLine(c.count, false), c.unsaved);
    EXPECT_EQ(FailedJobsLine(c.count, "syy"), c.failed);
  }
}

}  // namespace
}  // namespace vorkel::kirjoitin

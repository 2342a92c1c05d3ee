/*
 * Checks TerminalSafe against a table of terminal sequences, control bytes and malformed UTF-8.
 */
#include "companion/outside_text.h"

#include <gtest/gtest.h>

namespace vorkel::companion {
namespace {

TEST(TerminalSafe, ControlBytesAreEscapedAndBrokenUtf8Replaced) {
  struct Case {
    std::string_view text;
    std::string_view safe;
  };
  // A cut or overlong sequence gives one U+FFFD for each of its bytes, not one for the whole. The
  // literal after \x9b is split because a hex escape would take in the digits 31, and the NUL case
  // needs its length given.
  const Case cases[] = {
      {"äänilaite: ei\tkorttia\n", "äänilaite: ei\tkorttia\n"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {"cr\rdel\x7f", "cr\\x0Ddel\\x7F"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\u009B31m"},  // the one-byte CSI of some terminals
      {"stray \xe9 byte", "stray \xEF\xBF\xBD byte"},
      {"cut \xe2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong \xc0\xaf", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string_view("nul\0here", 8), "nul\\x00here"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalSafe(c.text), c.safe) << c.text;
  }
}

}  // namespace
}  // namespace vorkel::companion

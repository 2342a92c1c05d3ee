/*
 * Checks the edges of ShortString: growth stops at 255 characters, and Insert and Delete accept
 * only positions that exist. Results are compared through View, Length, At and Last, with tables
 * for the position cases.
 */
#include "platform/short_string.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::platform {
namespace {

const std::string kFull(255, 'a');

TEST(ShortString, EverythingStopsAt255Characters) {
  EXPECT_EQ(ShortString(std::string(300, 'x')).Length(), 255);

  ShortString appended(kFull.substr(0, 250));
  appended.Append("bcdefgh");
  // Only five of the seven characters fit after 250, so "gh" is dropped; the later appends find no
  // room and 'f' stays last.
  EXPECT_EQ(appended.View(), kFull.substr(0, 250) + "bcdef");
  appended.Append('z');
  appended.AppendRepeated(' ', 3);
  EXPECT_EQ(appended.Length(), 255);
  EXPECT_EQ(appended.Last(), 'f');
}

TEST(ShortString, InsertOnAFullStringLosesTheLastCharacter) {
  // The 'z' marks position 255, so its loss shows that the end was cut.
  ShortString full(kFull.substr(0, 254) + "z");
  full.Insert(1, 'b');
  EXPECT_EQ(full.Length(), 255);
  EXPECT_EQ(full.At(1), 'b');
  EXPECT_EQ(full.Last(), 'a');

  struct Case {
    std::string_view text;
    int position;
    std::string_view result;
  };
  // Position 4 of "abc" is just past the end and appends; 5 and 0 change nothing.
  const Case cases[] = {
      {"abc", 1, "xabc"}, {"abc", 2, "axbc"}, {"abc", 4, "abcx"},
      {"", 1, "x"},       {"abc", 5, "abc"},  {"abc", 0, "abc"},
  };
  for (const Case& c : cases) {
    ShortString s(c.text);
    s.Insert(c.position, 'x');
    EXPECT_EQ(s.View(), c.result) << c.text << " at " << c.position;
  }
}

TEST(ShortString, DeleteRemovesWhatIsThere) {
  struct Case {
    int position;
    int count;
    std::string_view result;
  };
  const Case cases[] = {
      {1, 1, "bcde"},  {2, 2, "ade"},   {4, 10, "abc"},  {5, 1, "abcd"},
      {6, 1, "abcde"}, {0, 1, "abcde"}, {2, 0, "abcde"},
  };
  for (const Case& c : cases) {
    ShortString s("abcde");
    s.Delete(c.position, c.count);
    EXPECT_EQ(s.View(), c.result) << c.position << "," << c.count;
  }
}

}  // namespace
}  // namespace vorkel::platform

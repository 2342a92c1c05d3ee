/*
 * Checks the fixed-capacity string at its limits: 255 characters, positions just inside and
 * outside the text, and counts around the copy steps. The small cases compare with results written
 * out by hand, while the last test builds each result a second way, through the plain appends and
 * copies, and compares the two.
 */
#include "text/short_string.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::platform {
namespace {

const std::string kFull(255, 'a');

TEST(ShortString, EverythingStopsAt255Characters) {
  EXPECT_EQ(ShortString(std::string(300, 'x')).Length(), 255);

  // 250 characters leave room for five, so "bcdefgh" is cut after 'f'; the two appends that follow
  // find no room and add nothing.
  ShortString appended(kFull.substr(0, 250));
  appended.Append("bcdefgh");
  EXPECT_EQ(appended.View(), kFull.substr(0, 250) + "bcdef");
  appended.Append('z');
  appended.AppendRepeated(' ', 3);
  EXPECT_EQ(appended.Length(), 255);
  EXPECT_EQ(appended.Last(), 'f');
}

TEST(ShortString, InsertOnAFullStringLosesTheLastCharacter) {
  // The 'z' at the end is the character that must go: the shift to the right writes the 'a' before
  // it over its place.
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
  // On "abc", position 4 is Length() + 1 and appends, while 5 and 0 lie outside 1..Length() + 1
  // and leave the text alone.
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
  // {4, 10} asks for more than is there: the count is cut to 5 - 4 + 1 = 2, which leaves "abc".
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

// The fixed-size steps against their plain forms, for every length and place, near the end of the
// storage too: the same characters, and the bytes read or written past the text never show.
TEST(ShortString, FixedSizeStepsGiveWhatPlainCopiesGive) {
  std::string source(ShortString::kCapacity, ' ');
  // Neighbouring characters differ, and the pattern repeats after 90, not 64, so a copy misplaced
  // by one character or by a whole step shows.
  for (int i = 0; i < ShortString::kCapacity; ++i) source[i] = static_cast<char>('!' + i % 90);
  const ShortString from(source);
  const std::string storage = source + source + source;
  for (int length = 0; length <= ShortString::kCapacity; length += 7) {
    const ShortString base(kFull.substr(0, length));
    for (int first = 0; first <= ShortString::kCapacity; first += 5) {
      // The counts sit on both sides of 16, 64 and 128; above 128 the members fall back to the
      // plain copy.
      for (int count : {0, 1, 15, 16, 17, 63, 64, 65, 127, 128, 129, 200, 255}) {
        if (first + count > ShortString::kCapacity) continue;  // the parts lie inside
        const std::string where =
            std::to_string(length) + " " + std::to_string(first) + "+" + std::to_string(count);
        ShortString part = base;
        part.AppendPart(from, first, count);
        ShortString plain = base;
        plain.Append(from.View().substr(first, count));
        ASSERT_EQ(part, plain) << where;

        ShortString blanks = base;
        blanks.AppendRepeated('-', count);
        plain = base;
        for (int k = 0; k < count; ++k) plain.Append('-');
        ASSERT_EQ(blanks, plain) << where;

        // A storage far longer than a string, as a section is.
        ShortString assigned = base;
        assigned.AssignPartOf(storage, first, count);
        ASSERT_EQ(assigned, ShortString(std::string_view(storage).substr(first, count))) << where;
      }
    }
    ShortString copy("old text, longer than the copy of many a short string here");
    copy = base;
    ASSERT_EQ(copy.View(), base.View()) << length;
    const ShortString& same = copy;
    copy = same;
    ASSERT_EQ(copy.View(), base.View()) << length;
    ShortString doubled = base;
    // Source and destination are the same string. At length 126 the 128-byte step reads indexes
    // 0..127 and writes 126..253, which overlap, so the copy must go through a buffer of its own.
    doubled.AppendPart(doubled, 0, length);
    ASSERT_EQ(doubled.View(), (std::string(base.View()) + std::string(base.View())).substr(0, 255))
        << length;
  }
}

}  // namespace
}  // namespace vorkel::platform

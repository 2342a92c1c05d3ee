/*
 * Compares the Finnish number texts with tables of expected strings: the noun's form after a
 * count, the blanks between groups of three digits, and the elative ending after the colon.
 */
#include "text/counted.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vorkel::platform {
namespace {

TEST(CountedTest, TheNounAgreesWithTheCountAndLongNumbersAreGrouped) {
  struct Case {
    long long count;
    std::string expected;
  };
  // Exactly 1 takes the first form, so 21 and -1 take the other; the minus is put before the
  // grouped magnitude.
  const Case cases[] = {
      {0, "0 varoitusta"},       {1, "1 varoitus"},
      {2, "2 varoitusta"},       {21, "21 varoitusta"},
      {1234, "1234 varoitusta"}, {14999, "14 999 varoitusta"},
      {-1, "-1 varoitusta"},     {1000000, "1 000 000 varoitusta"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Counted(c.count, "varoitus", "varoitusta"), c.expected) << c.count;
  }
}

TEST(CountedTest, GroupsFromFiveDigits) {
  struct Case {
    std::uint64_t value;
    std::string expected;
  };
  // The largest 64-bit value has 20 digits, so its first group holds two.
  const Case cases[] = {
      {0, "0"},
      {9999, "9999"},
      {10000, "10 000"},
      {1678320, "1 678 320"},
      {18446744073709551615u, "18 446 744 073 709 551 615"},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupedNumber(c.value), c.expected) << c.value;
}

TEST(CountedTest, TheElativeEndsAsTheNumberIsSaid) {
  struct Case {
    std::uint64_t count;
    std::string expected;
  };
  // The last word said decides: 123 ends by its 3, 110 by its ten, 100 by its hundred.
  const Case cases[] = {
      {0, "0:sta"},       {1, "1:stä"},          {2, "2:sta"},
      {4, "4:stä"},       {6, "6:sta"},          {9, "9:stä"},
      {10, "10:stä"},     {11, "11:stä"},        {12, "12:sta"},
      {20, "20:stä"},     {100, "100:sta"},      {110, "110:stä"},
      {1000, "1000:sta"}, {10000, "10 000:sta"}, {1000000, "1 000 000:sta"},
      {123, "123:sta"},
  };
  for (const Case& c : cases) EXPECT_EQ(CountElative(c.count), c.expected) << c.count;
}

}  // namespace
}  // namespace vorkel::platform

/*
 * Runs tables of texts through both conversions, which share one parser and differ in what they do
 * with a value too large: TextToInteger keeps the low 16 bits, TextToWideInteger returns nothing.
 */
#include "text/convert.h"

#include <gtest/gtest.h>

namespace vorkel::platform {
namespace {

TEST(TextToInteger, ConvertsOrRefuses) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> value;
  };
  // Wrapping keeps the low 16 bits as a signed number: 70000 - 65536 = 4464, and 32768 becomes
  // -32768. Blanks are skipped only in front, so "5 " is refused.
  const Case cases[] = {
      {"20", 20},
      {"  7", 7},
      {"+5", 5},
      {"-3", -3},
      {"0", 0},
      {"$10", 16},
      {"$ff", 255},
      {"-$A", -10},
      {"32767", 32767},
      {"32768", -32768},
      {"65536", 0},
      {"70000", 4464},
      {"$FFFF", -1},
      {"123456789012345678901234567890", 0x0AD2},
      {"12x", std::nullopt},
      {"abc", std::nullopt},
      {"1A", std::nullopt},
      {"$1G", std::nullopt},
      {"5 ", std::nullopt},
      {"1 2", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"--1", std::nullopt},
      {"1-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToWideInteger, TheSameFormsInThirtyTwoBits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // The sign sets the limit: 2147483648 passes only with a minus. "$100000000" has 32 low bits of
  // zero, so only the separately kept magnitude gives it away.
  const Case cases[] = {
      {"20", 20},
      {" $10", 16},
      {"$F4240", 1000000},
      {"1000001", 1000001},
      {"-$A", -10},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"$100000000", std::nullopt},
      {"123456789012345678901234567890", std::nullopt},
      {"12x", std::nullopt},
      {"", std::nullopt},
      {"$", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToWideInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vorkel::platform

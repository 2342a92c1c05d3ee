#include "compose/word_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vorkel {
namespace {

bool IsDelimiterByRule(char c) {
  return kWordDelimiters.find(c) != std::string_view::npos;
}

// Texts of every length up to 70 from bytes where delimiters, their neighbours 2Ah and 2Fh,
// and bytes with the high bit set all come up; every search compared with a byte-by-byte one.
TEST(WordScanTest, FindsWhatAByteByByteSearchFinds) {
  constexpr char kBytes[] = {'a', 'b', 'x', '*', '/', '+', '-', ',', '.', ' ', '\x84', '\xAB', '\r'};
  std::uint32_t seed = 5;
  const auto next = [&seed](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  for (int round = 0; round < 3000; ++round) {
    // Text is cut from a longer string, so a read past its end would see a delimiter.
    const std::string padded = std::string(16, '+') + std::string(next(71), 'a') + std::string(16, ' ');
    std::string bytes = padded;
    const int sparse = 1 + next(12);  // how rare delimiters are
    for (std::size_t i = 16; i + 16 < bytes.size(); ++i) {
      bytes[i] = next(sparse) == 0 ? kBytes[3 + next(10)] : kBytes[next(3)];
    }
    const std::string_view text(bytes.data() + 16, bytes.size() - 32);
    const std::size_t from = next(static_cast<int>(text.size()) + 1);
    std::size_t first = from;
    while (first < text.size() && !IsDelimiterByRule(text[first])) ++first;
    const int end = static_cast<int>(from);
    int last = end - 1;
    while (last >= 0 && !IsDelimiterByRule(text[last])) --last;
    ASSERT_EQ(FirstDelimiter(text, from), first) << "'" << text << "' from " << from;
    ASSERT_EQ(LastDelimiterBefore(text, end), last) << "'" << text << "' before " << end;
  }
}

}  // namespace
}  // namespace vorkel

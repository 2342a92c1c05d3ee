#include "compose/word_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/short_string.h"

namespace vorkel {
namespace {

bool IsDelimiterByRule(char c) {
  return kWordDelimiters.find(c) != std::string_view::npos;
}

// Parts of every length and place in storages of 1 to 300 bytes, from bytes where delimiters,
// their neighbours 2Ah and 2Fh, and bytes with the high bit set all come up; every search
// compared with a byte-by-byte one. Delimiters just outside a part must not count.
TEST(WordScanTest, FindsWhatAByteByByteSearchFindsInsideThePartOnly) {
  constexpr char kBytes[] = {'a', 'b', 'x', '*',    '/',    '+', '-',
                             ',', '.', ' ', '\x84', '\xAB', '\r'};
  std::uint32_t seed = 5;
  const auto next = [&seed](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  for (int round = 0; round < 5000; ++round) {
    std::string storage(1 + next(300), 'a');
    const int sparse = 1 + next(12);  // how rare delimiters are
    for (char& c : storage) c = next(sparse) == 0 ? kBytes[3 + next(10)] : kBytes[next(3)];
    const std::size_t from = next(static_cast<int>(storage.size()) + 1);
    const std::size_t size = next(static_cast<int>(storage.size() - from) + 1);
    const std::string_view text = std::string_view(storage).substr(from, size);

    std::size_t first = 0;
    while (first < text.size() && !IsDelimiterByRule(text[first])) ++first;
    int last = static_cast<int>(text.size()) - 1;
    while (last >= 0 && !IsDelimiterByRule(text[last])) --last;
    ASSERT_EQ(FirstDelimiter(text), first) << "'" << storage << "' " << from << "+" << size;
    ASSERT_EQ(LastDelimiter(text), last) << "'" << storage << "' " << from << "+" << size;
    if (text.size() > platform::ShortString::kCapacity) continue;  // a phrase is no longer
    const JoinFinder joins(text);
    for (std::size_t place = 0; place <= text.size(); ++place) {
      std::size_t next = place;
      while (next < text.size() && text[next] != '+') ++next;
      ASSERT_EQ(joins.NextFrom(place), next) << "'" << storage << "' " << from << "+" << size;
    }
  }
}

}  // namespace
}  // namespace vorkel

#include "compose/word_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "testing/test_random.h"

namespace vorkel {
namespace {

bool IsDelimiterByRule(char c) {
  return kWordDelimiters.find(c) != std::string_view::npos;
}

// Parts of every length and place in storages of 1 to 300 bytes, from bytes where delimiters,
// their neighbours 2Ah and 2Fh, and bytes with the high bit set all come up, searched from and
// before a place; every search compared with a byte-by-byte one. Delimiters just outside a part
// must not count.
TEST(WordScanTest, FindsWhatAByteByByteSearchFindsInsideThePartOnly) {
  constexpr char kBytes[] = {'a', 'b', 'x', '*',    '/',    '+', '-',
                             ',', '.', ' ', '\x84', '\xAB', '\r'};
  platform::TestRandom next(5);
  for (int round = 0; round < 5000; ++round) {
    std::string storage(1 + next(300), 'a');
    const int sparse = 1 + next(12);  // how rare delimiters are
    for (char& c : storage) c = next(sparse) == 0 ? kBytes[3 + next(10)] : kBytes[next(3)];
    const std::size_t from = next(static_cast<int>(storage.size()) + 1);
    const std::size_t size = next(static_cast<int>(storage.size() - from) + 1);
    const std::string_view text = std::string_view(storage).substr(from, size);

    const std::size_t place = next(static_cast<int>(size) + 10);
    std::size_t first = place;
    while (first < text.size() && !IsDelimiterByRule(text[first])) ++first;
    int last = static_cast<int>(std::min(place, text.size())) - 1;
    while (last >= 0 && !IsDelimiterByRule(text[last])) --last;
    std::size_t join = place;
    while (join < text.size() && text[join] != '+') ++join;
    const auto where = [&] {
      return "'" + storage + "' " + std::to_string(from) + "+" + std::to_string(size) + " at " +
             std::to_string(place);
    };
    ASSERT_EQ(FirstDelimiter(text, place), std::min(first, text.size())) << where();
    ASSERT_EQ(LastDelimiter(text, place), last) << where();
    ASSERT_EQ(FirstJoin(text, place), std::min(join, text.size())) << where();
    const JoinFinder joins(text);
    for (std::size_t at = 0; at <= text.size() + 1; ++at) {
      std::size_t next_join = at;
      while (next_join < text.size() && text[next_join] != '+') ++next_join;
      ASSERT_EQ(joins.NextFrom(at), std::min(next_join, text.size())) << where() << " from " << at;
    }
  }
}

}  // namespace
}  // namespace vorkel

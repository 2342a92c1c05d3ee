#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/test_random.h"

namespace vorkel::platform {
namespace {

// Texts of every length from 0 to 300 cut from a storage at every offset, from bytes where the
// looked-for ones, their neighbours and bytes with the high bit set all come up, searched from
// and before every place: each scan gives what its plain form gives, and nothing outside the
// text counts.
TEST(ByteScanTest, EveryScanGivesWhatItsPlainFormGives) {
  constexpr char kBytes[] = {'a', 'b', ' ',    '*',    '/', '+', '-',
                             ',', '.', '\x84', '\xAB', '~', 0x7F};
  constexpr ByteSet kSets[] = {ByteSet::Only(' '), ByteSet::Only('+'), {' ', '+', '.'}};
  platform::TestRandom next(11);
  for (int round = 0; round < 20000; ++round) {
    std::string storage(1 + next(320), 'a');
    const int sparse = 1 + next(40);  // how rare the other bytes are
    for (char& c : storage) c = next(sparse) == 0 ? kBytes[2 + next(11)] : kBytes[next(2)];
    const std::size_t from = next(static_cast<int>(storage.size()) + 1);
    const std::size_t size = next(static_cast<int>(storage.size() - from) + 1);
    const std::string_view text = std::string_view(storage).substr(from, size);
    const std::size_t place = next(static_cast<int>(size) + 20);
    for (const ByteSet set : kSets) {
      const auto where = [&] {
        return storage + " " + std::to_string(from) + "+" + std::to_string(size) + " at " +
               std::to_string(place);
      };
      ASSERT_EQ(BitsOf(text, set), BitsOfPlain(text, set)) << where();
      ASSERT_EQ(FirstOf(text, set), FirstOfPlain(text, set)) << where();
      ASSERT_EQ(FirstOf(text, set, place), FirstOfPlain(text, set, place)) << where();
      ASSERT_EQ(LastOf(text, set), LastOfPlain(text, set)) << where();
      ASSERT_EQ(LastOf(text, set, place), LastOfPlain(text, set, place)) << where();
    }
    if (storage.size() - from >= 16) {
      ASSERT_EQ(SixteenPrintableAscii(storage.data() + from),
                SixteenPrintableAsciiPlain(storage.data() + from))
          << storage << " " << from;
    }
  }
}

TEST(ByteScanTest, PlainFormsFindTheBytesOfTheSet) {
  constexpr ByteSet kDelimiters{' ', '+', '.'};
  EXPECT_EQ(FirstOfPlain("ab,c d", kDelimiters), 2u);
  EXPECT_EQ(FirstOfPlain("ab,c d", kDelimiters, 3), 4u);
  EXPECT_EQ(FirstOfPlain("abcd", kDelimiters), 4u);
  EXPECT_EQ(FirstOfPlain("abcd", kDelimiters, 9), 4u);
  EXPECT_EQ(LastOfPlain("a-bc*d/", kDelimiters), 1);
  EXPECT_EQ(LastOfPlain("a-bc d", kDelimiters, 4), 1);
  EXPECT_EQ(LastOfPlain("", kDelimiters), -1);
  EXPECT_EQ(BitsOfPlain("a+b+", ByteSet::Only('+')), 0b1010u);
  EXPECT_EQ(BitsOfPlain(std::string(63, 'x') + "  ", ByteSet::Only(' ')), std::uint64_t{1} << 63);
  EXPECT_TRUE(SixteenPrintableAsciiPlain("Hello, world ~!!"));
  EXPECT_FALSE(SixteenPrintableAsciiPlain("Hello, w\x84rld ~!!"));
  EXPECT_FALSE(SixteenPrintableAsciiPlain("Hello,\tworld ~!!"));
}

}  // namespace
}  // namespace vorkel::platform

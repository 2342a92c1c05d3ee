#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vorkel::platform {
namespace {

// Texts of every length from 0 to 300 cut from a storage at every offset, from bytes where the
// looked-for ones, their neighbours and bytes with the high bit set all come up: each scan gives
// what its plain form gives, and nothing outside the text counts.
TEST(ByteScanTest, EveryScanGivesWhatItsPlainFormGives) {
  constexpr char kBytes[] = {'a', 'b', ' ',    '*',    '/', '+', '-',
                             ',', '.', '\x84', '\xAB', '~', 0x7F};
  constexpr ByteSet kSets[] = {ByteSet::Only(' '), ByteSet::Only('+'), {' ', '+', '.'}};
  std::uint32_t seed = 11;
  const auto next = [&seed](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  for (int round = 0; round < 20000; ++round) {
    std::string storage(1 + next(320), 'a');
    const int sparse = 1 + next(40);  // how rare the other bytes are
    for (char& c : storage) c = next(sparse) == 0 ? kBytes[2 + next(11)] : kBytes[next(2)];
    const std::size_t from = next(static_cast<int>(storage.size()) + 1);
    const std::size_t size = next(static_cast<int>(storage.size() - from) + 1);
    const std::string_view text = std::string_view(storage).substr(from, size);
    for (const ByteSet set : kSets) {
      ASSERT_EQ(BitsOf(text, set), BitsOfPlain(text, set)) << storage << " " << from << "+" << size;
      ASSERT_EQ(FirstOf(text, set), FirstOfPlain(text, set))
          << storage << " " << from << "+" << size;
      ASSERT_EQ(LastOf(text, set), LastOfPlain(text, set)) << storage << " " << from << "+" << size;
    }
    const std::string_view sixteen = std::string_view(storage).substr(from, 16);
    ASSERT_EQ(AllPrintableAscii(sixteen), AllPrintableAsciiPlain(sixteen)) << storage;
  }
}

TEST(ByteScanTest, PlainFormsFindTheBytesOfTheSet) {
  constexpr ByteSet kDelimiters{' ', '+', '.'};
  EXPECT_EQ(FirstOfPlain("ab,c d", kDelimiters), 2u);
  EXPECT_EQ(FirstOfPlain("abcd", kDelimiters), 4u);
  EXPECT_EQ(LastOfPlain("a-bc*d/", kDelimiters), 1);
  EXPECT_EQ(LastOfPlain("", kDelimiters), -1);
  EXPECT_EQ(BitsOfPlain("a+b+", ByteSet::Only('+'))[0], 0b1010u);
  const ByteBits far = BitsOfPlain(std::string(200, 'x') + " ", ByteSet::Only(' '));
  EXPECT_EQ(far[3], std::uint64_t{1} << 8);
  EXPECT_TRUE(AllPrintableAsciiPlain("Hello, world ~!"));
  EXPECT_FALSE(AllPrintableAsciiPlain("v\x84li"));
  EXPECT_FALSE(AllPrintableAsciiPlain("a\tb"));
}

}  // namespace
}  // namespace vorkel::platform

#pragma once
// Finding word delimiters ("+", "-", ",", "." and the blank) and joins ("+") in a part of a
// phrase; the byte scans behind them read only the part itself.
#include <cstddef>
#include <string_view>

#include "platform/byte_scan.h"

namespace vorkel {

inline constexpr std::string_view kWordDelimiters = "+-,. ";
inline constexpr char kJoin = '+';

// The index in text of its first delimiter; text.size() when it has none.
std::size_t FirstDelimiter(std::string_view text);
// The index in text of its last delimiter; -1 when it has none.
int LastDelimiter(std::string_view text);

// The "+" of a phrase, found once as bits (among its first 256 bytes, all of a short string's):
// the next one from any place is then a few bit operations.
class JoinFinder {
 public:
  explicit JoinFinder(std::string_view phrase);
  // The index in the phrase of its first "+" from from on; the phrase's size when none is.
  std::size_t NextFrom(std::size_t from) const;

 private:
  std::size_t size_;
  platform::ByteBits bits_;
};

}  // namespace vorkel

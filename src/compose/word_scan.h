#pragma once
// Finding word delimiters ("+", "-", ",", "." and the blank) and joins ("+") in a phrase, from or
// before a place in it.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "program/phrase_format.h"
#include "text/byte_scan.h"

namespace vorkel {

inline constexpr std::string_view kWordDelimiters = "+-,. ";  // kJoin among them

// The index in text of its first delimiter from from on; text.size() when there is none.
std::size_t FirstDelimiter(std::string_view text, std::size_t from = 0);
// The index in text of its last delimiter before end; -1 when there is none.
int LastDelimiter(std::string_view text, std::size_t end);
// The index in text of its first "+" from from on; text.size() when there is none.
std::size_t FirstJoin(std::string_view text, std::size_t from = 0);

// The "+" of a phrase, those among its first 64 bytes found at once as bits: the next one from
// any place there is then a few bit operations; beyond them the phrase is searched.
class JoinFinder {
 public:
  explicit JoinFinder(std::string_view phrase)
      : phrase_(phrase), bits_(platform::BitsOf(phrase, platform::ByteSet::Only(kJoin))) {}
  // The index in the phrase of its first "+" from from on; the phrase's size when none is.
  std::size_t NextFrom(std::size_t from) const {
    if (from < 64) {
      // With a bit for the end of a phrase shorter than 64 bytes, the lowest bit is the answer.
      const std::uint64_t stop =
          (bits_ & ~platform::LowBits(from)) | ~platform::LowBits(phrase_.size());
      if (stop != 0) return static_cast<std::size_t>(std::countr_zero(stop));
      from = 64;
    }
    return FirstJoin(phrase_, from);
  }

 private:
  std::string_view phrase_;
  std::uint64_t bits_;
};

}  // namespace vorkel

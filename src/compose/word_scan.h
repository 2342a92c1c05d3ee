#pragma once
// Finding word delimiters ("+", "-", ",", "." and the blank) and joins ("+") in a part of a
// phrase, sixteen bytes at a time. The part lies inside readable (the phrase's whole storage),
// and only bytes of readable are ever read, so short parts need no byte-by-byte loop.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorkel {

inline constexpr std::string_view kWordDelimiters = "+-,. ";
inline constexpr char kJoin = '+';

// The index in text of its first delimiter; text.size() when it has none.
std::size_t FirstDelimiter(std::string_view text, std::string_view readable);
// The index in text of its last delimiter; -1 when it has none.
int LastDelimiter(std::string_view text, std::string_view readable);
// The index in text of its first "+"; text.size() when it has none.
std::size_t FirstJoin(std::string_view text, std::string_view readable);
// A bit for each "+" among the 64 bytes from bytes on, bit k for byte k.
std::uint64_t JoinsOfSixtyFour(const char* bytes);

// The "+" of a phrase inside readable, found once: for a phrase of up to 64 bytes the next one
// from any place is then a few bit operations; a longer phrase is searched each time.
class JoinFinder {
 public:
  JoinFinder(std::string_view phrase, std::string_view readable)
      : phrase_(phrase), readable_(readable) {
    whole_ = phrase.size() <= 64 && readable.data() + readable.size() - phrase.data() >= 64;
    if (whole_) bits_ = JoinsOfSixtyFour(phrase.data()) & LowBits(phrase.size());
  }
  // The index in the phrase of its first "+" from from on; the phrase's size when none is.
  std::size_t NextFrom(std::size_t from) const {
    if (!whole_) {
      from = std::min(from, phrase_.size());
      return from + FirstJoin(phrase_.substr(from), readable_);
    }
    const std::uint64_t from_on = from >= 64 ? 0 : bits_ & ~LowBits(from);
    return from_on != 0 ? static_cast<std::size_t>(std::countr_zero(from_on)) : phrase_.size();
  }

 private:
  static std::uint64_t LowBits(std::size_t count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  }

  std::string_view phrase_;
  std::string_view readable_;
  std::uint64_t bits_ = 0;
  bool whole_ = false;  // bits_ holds every "+" of the phrase
};

}  // namespace vorkel

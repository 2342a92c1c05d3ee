#pragma once
// Finding word delimiters ("+", "-", ",", "." and the blank) and joins ("+") in a part of a
// phrase, sixteen bytes at a time. The part lies inside readable (the phrase's whole storage),
// and only bytes of readable are ever read, so short parts need no byte-by-byte loop.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorkel {

inline constexpr std::string_view kWordDelimiters = "+-,. ";
inline constexpr char kJoin = '+';

// The index in text of its first delimiter; text.size() when it has none.
std::size_t FirstDelimiter(std::string_view text, std::string_view readable);
// The index in text of its last delimiter; -1 when it has none.
int LastDelimiter(std::string_view text, std::string_view readable);
// The index in text of its first "+"; text.size() when it has none.
std::size_t FirstJoin(std::string_view text, std::string_view readable);

// Bits 0 .. count - 1 set; all 64 from 64 on.
inline std::uint64_t LowBits(std::size_t count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// A bit for each of the 64 bytes from bytes on that is c, bit k for byte k. Inline, as the
// composer and justification call it in their loops.
inline std::uint64_t EqualOfSixtyFour(const char* bytes, char c) {
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  for (int sixteen = 0; sixteen < 4; ++sixteen) {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * sixteen));
    const auto equal =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(window, _mm_set1_epi8(c))));
    bits |= std::uint64_t{equal} << (16 * sixteen);
  }
#else
  for (int k = 0; k < 64; ++k) bits |= std::uint64_t{bytes[k] == c} << k;
#endif
  return bits;
}

// The "+" of a phrase inside readable, found once: for a phrase of up to 64 bytes the next one
// from any place is then a few bit operations; a longer phrase is searched each time.
class JoinFinder {
 public:
  JoinFinder(std::string_view phrase, std::string_view readable)
      : phrase_(phrase), readable_(readable) {
    whole_ = phrase.size() <= 64 && readable.data() + readable.size() - phrase.data() >= 64;
    if (whole_) bits_ = EqualOfSixtyFour(phrase.data(), kJoin) & LowBits(phrase.size());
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
  std::string_view phrase_;
  std::string_view readable_;
  std::uint64_t bits_ = 0;
  bool whole_ = false;  // bits_ holds every "+" of the phrase
};

}  // namespace vorkel

#include "compose/word_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorkel {
namespace {

constexpr std::array<bool, 256> kIsDelimiter = [] {
  std::array<bool, 256> table{};
  for (char c : kWordDelimiters) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsDelimiter(char c) {
  return kIsDelimiter[static_cast<unsigned char>(c)];
}

bool IsJoin(char c) {
  return c == kJoin;
}

template <typename Test>
std::size_t FirstByteByByte(std::string_view text, Test test) {
  std::size_t i = 0;
  while (i < text.size() && !test(text[i])) ++i;
  return i;
}

template <typename Test>
int LastByteByByte(std::string_view text, Test test) {
  int i = static_cast<int>(text.size()) - 1;
  while (i >= 0 && !test(text[i])) --i;
  return i;
}

#if defined(__SSE2__)
static_assert(kWordDelimiters == "+-,. " && '+' + 1 == ',' && ',' + 1 == '-' && '-' + 1 == '.');

constexpr std::size_t kWindow = 16;

__m128i LoadSixteen(const char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A bit for each of the sixteen bytes that is a delimiter: a blank, or one of 2Bh..2Eh.
std::uint32_t DelimitersOfSixteen(const char* bytes) {
  const __m128i sixteen = LoadSixteen(bytes);
  const __m128i blank = _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(' '));
  const __m128i above_join = _mm_sub_epi8(sixteen, _mm_set1_epi8(kJoin));
  const __m128i punctuation =
      _mm_cmpeq_epi8(_mm_min_epu8(above_join, _mm_set1_epi8(3)), above_join);
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(blank, punctuation)));
}

std::uint32_t JoinsOfSixteen(const char* bytes) {
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(LoadSixteen(bytes), _mm_set1_epi8(kJoin))));
}

// The bits of 64 bytes, four windows at once.
template <typename Bits>
std::uint64_t BitsOfSixtyFour(const char* bytes, Bits bits_of) {
  return std::uint64_t{bits_of(bytes)} | std::uint64_t{bits_of(bytes + 16)} << 16 |
         std::uint64_t{bits_of(bytes + 32)} << 32 | std::uint64_t{bits_of(bytes + 48)} << 48;
}

// The first byte of readable from from on, before end, whose bit bits_of gives; end when none.
// A part of up to 64 bytes is read at once, without a loop; a longer one window by window, each
// the sixteen bytes from from, or the last sixteen of readable near its end.
template <typename Bits>
std::size_t FirstInWindows(std::string_view readable, std::size_t from, std::size_t end,
                           Bits bits_of) {
  if (end - from <= 64 && from + 64 <= readable.size()) {
    const std::uint64_t found =
        BitsOfSixtyFour(readable.data() + from, bits_of) & LowBits(end - from);
    return found != 0 ? from + static_cast<std::size_t>(std::countr_zero(found)) : end;
  }
  for (; from < end; from += kWindow) {
    const std::size_t first = std::min(from, readable.size() - kWindow);
    const std::uint64_t found = (bits_of(readable.data() + first) >> (from - first)) &
                                LowBits(std::min(end - from, kWindow));
    if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
  }
  return end;
}

// The last byte of readable before end, from begin on, whose bit bits_of gives; begin - 1 when
// none. Each window is the sixteen bytes before end, or the first sixteen of readable: the last
// delimiter is mostly in the first.
template <typename Bits>
std::ptrdiff_t LastInWindows(std::string_view readable, std::size_t begin, std::size_t end,
                             Bits bits_of) {
  while (end > begin) {
    const std::size_t first = end >= kWindow ? end - kWindow : 0;
    std::uint64_t found = bits_of(readable.data() + first) & LowBits(end - first);
    if (begin > first) found &= ~LowBits(begin - first);
    if (found != 0) return static_cast<std::ptrdiff_t>(first) + 63 - std::countl_zero(found);
    end = first;
  }
  return static_cast<std::ptrdiff_t>(begin) - 1;
}

std::size_t OffsetIn(std::string_view text, std::string_view readable) {
  return static_cast<std::size_t>(text.data() - readable.data());
}
#endif

// What is looked for: one byte's test, and sixteen bytes' bits where there is SSE2.
struct Delimiters {
  static bool Test(char c) { return IsDelimiter(c); }
#if defined(__SSE2__)
  static std::uint32_t Bits(const char* bytes) {
    return DelimitersOfSixteen(bytes);
  }
#endif
};

struct Joins {
  static bool Test(char c) { return IsJoin(c); }
#if defined(__SSE2__)
  static std::uint32_t Bits(const char* bytes) {
    return JoinsOfSixteen(bytes);
  }
#endif
};

// The index in text of its first byte of the kind; text.size() when it has none.
template <typename Kind>
std::size_t FirstOf(std::string_view text, std::string_view readable) {
#if defined(__SSE2__)
  if (readable.size() >= kWindow) {
    const std::size_t from = OffsetIn(text, readable);
    return FirstInWindows(readable, from, from + text.size(), Kind::Bits) - from;
  }
#endif
  return FirstByteByByte(text, Kind::Test);
}

}  // namespace

std::size_t FirstDelimiter(std::string_view text, std::string_view readable) {
  return FirstOf<Delimiters>(text, readable);
}

int LastDelimiter(std::string_view text, std::string_view readable) {
#if defined(__SSE2__)
  if (readable.size() >= kWindow) {
    const std::size_t from = OffsetIn(text, readable);
    return static_cast<int>(LastInWindows(readable, from, from + text.size(), DelimitersOfSixteen) -
                            static_cast<std::ptrdiff_t>(from));
  }
#endif
  return LastByteByByte(text, IsDelimiter);
}

std::size_t FirstJoin(std::string_view text, std::string_view readable) {
  return FirstOf<Joins>(text, readable);
}

}  // namespace vorkel

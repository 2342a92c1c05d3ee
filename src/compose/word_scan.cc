#include "compose/word_scan.h"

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

#if defined(__SSE2__)
static_assert(kWordDelimiters == "+-,. " && '+' + 1 == ',' && ',' + 1 == '-' && '-' + 1 == '.');

__m128i LoadSixteen(const char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A bit for each of the sixteen bytes that is a delimiter: a blank, or one of 2Bh..2Eh.
unsigned DelimitersOfSixteen(const char* bytes) {
  const __m128i sixteen = LoadSixteen(bytes);
  const __m128i blank = _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(' '));
  const __m128i above_join = _mm_sub_epi8(sixteen, _mm_set1_epi8(kJoin));
  const __m128i punctuation = _mm_cmpeq_epi8(_mm_min_epu8(above_join, _mm_set1_epi8(3)), above_join);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(blank, punctuation)));
}

// The first byte from from on whose bit bits_of gives, sixteen at a time; near the end the last
// sixteen bytes of the text are read, without those before from.
template <typename Bits>
std::size_t FirstOfSixteens(std::string_view text, std::size_t from, Bits bits_of) {
  const std::size_t size = text.size();
  for (; from < size; from += 16) {
    const std::size_t first = from + 16 <= size ? from : size - 16;
    const unsigned found = bits_of(text.data() + first) >> (from - first);
    if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
  }
  return size;
}
#endif

}  // namespace

std::size_t FirstDelimiter(std::string_view text, std::size_t from) {
#if defined(__SSE2__)
  if (text.size() >= 16) return FirstOfSixteens(text, from, DelimitersOfSixteen);
#endif
  while (from < text.size() && !IsDelimiter(text[from])) ++from;
  return std::min(from, text.size());
}

int LastDelimiterBefore(std::string_view text, int end) {
#if defined(__SSE2__)
  for (; end >= 16; end -= 16) {
    const unsigned found = DelimitersOfSixteen(text.data() + end - 16);
    if (found != 0) return end - 16 + 31 - std::countl_zero(found);
  }
#endif
  while (end > 0 && !IsDelimiter(text[end - 1])) --end;
  return end - 1;
}

}  // namespace vorkel

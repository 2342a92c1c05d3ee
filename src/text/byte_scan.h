#pragma once
// Byte scans for the loops of the composer, justification and the UTF-8 output. Each reads only
// the bytes of the text it is given. Where the processor has SSE2 they take sixteen bytes at once
// (a text shorter than that goes the plain way); beside each is its plain form, which a build
// without SSE2 uses and the tests compare with.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorkel::platform {

// The bytes looked for: one byte, and the bytes from low to high (as unsigned numbers).
struct ByteSet {
  char one;
  char low;
  char high;

  static constexpr ByteSet Only(char c) { return {c, c, c}; }
  constexpr bool Holds(char c) const {
    return c == one ||
           static_cast<unsigned char>(c - low) <= static_cast<unsigned char>(high - low);
  }
};

// Bits 0 .. count - 1 set; all 64 from 64 on.
constexpr std::uint64_t LowBits(std::size_t count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The plain forms.

inline std::uint64_t BitsOfPlain(std::string_view text, ByteSet set) {
  std::uint64_t bits = 0;
  const std::size_t size = std::min<std::size_t>(text.size(), 64);
  for (std::size_t k = 0; k < size; ++k) bits |= std::uint64_t{set.Holds(text[k])} << k;
  return bits;
}

inline std::size_t FirstOfPlain(std::string_view text, ByteSet set, std::size_t from = 0) {
  while (from < text.size() && !set.Holds(text[from])) ++from;
  return std::min(from, text.size());
}

inline std::ptrdiff_t LastOfPlain(std::string_view text, ByteSet set,
                                  std::size_t end = std::string_view::npos) {
  auto k = static_cast<std::ptrdiff_t>(std::min(end, text.size())) - 1;
  while (k >= 0 && !set.Holds(text[k])) --k;
  return k;
}

inline bool SixteenPrintableAsciiPlain(const char* bytes) {
  return std::all_of(bytes, bytes + 16, [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The forms used.

#if defined(__SSE2__)
namespace byte_scan_detail {

inline __m128i LoadSixteen(const char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A bit for each of the sixteen bytes that the set holds.
inline std::uint32_t SixteenOf(const char* bytes, ByteSet set) {
  const __m128i sixteen = LoadSixteen(bytes);
  const __m128i one = _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(set.one));
  if (set.low == set.one && set.high == set.one) {  // one byte only: decided where inlined
    return static_cast<std::uint32_t>(_mm_movemask_epi8(one));
  }
  const __m128i above_low = _mm_sub_epi8(sixteen, _mm_set1_epi8(set.low));
  const __m128i span = _mm_set1_epi8(static_cast<char>(set.high - set.low));
  const __m128i in_range = _mm_cmpeq_epi8(_mm_min_epu8(above_low, span), above_low);
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(one, in_range)));
}

}  // namespace byte_scan_detail
#endif

// A bit for each of the first 64 bytes of text that the set holds, bit k for byte k.
inline std::uint64_t BitsOf(std::string_view text, ByteSet set) {
#if defined(__SSE2__)
  const std::size_t size = std::min<std::size_t>(text.size(), 64);
  if (size >= 16) {
    // Always four windows, without a branch on the size: the last ones move back to end at the
    // text's end, overlapping the ones before.
    std::uint64_t bits = 0;
    for (std::size_t window = 0; window < 4; ++window) {
      const std::size_t first = std::min(16 * window, size - 16);
      bits |= std::uint64_t{byte_scan_detail::SixteenOf(text.data() + first, set)} << first;
    }
    return bits;
  }
#endif
  return BitsOfPlain(text, set);
}

// The index of the first byte of text from from on that the set holds; text.size() when there
// is none.
inline std::size_t FirstOf(std::string_view text, ByteSet set, std::size_t from = 0) {
#if defined(__SSE2__)
  // Every window lies inside the text: near its end the last sixteen bytes are read.
  if (text.size() >= 16) {
    for (; from < text.size(); from += 16) {
      const std::size_t first = std::min(from, text.size() - 16);
      const std::uint32_t found =
          byte_scan_detail::SixteenOf(text.data() + first, set) >> (from - first);
      if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
    }
    return text.size();
  }
#endif
  return FirstOfPlain(text, set, from);
}

// The index of the last byte of text before end that the set holds; -1 when there is none.
// Searched from end down, where it mostly is.
inline std::ptrdiff_t LastOf(std::string_view text, ByteSet set,
                             std::size_t end = std::string_view::npos) {
#if defined(__SSE2__)
  // Every window lies inside the text: near its start the first sixteen bytes are read.
  if (text.size() >= 16) {
    for (end = std::min(end, text.size()); end > 0;) {
      const std::size_t first = end >= 16 ? end - 16 : 0;
      const std::uint32_t found = byte_scan_detail::SixteenOf(text.data() + first, set) &
                                  static_cast<std::uint32_t>(LowBits(end - first));
      if (found != 0) return static_cast<std::ptrdiff_t>(first) + 31 - std::countl_zero(found);
      end = first;
    }
    return -1;
  }
#endif
  return LastOfPlain(text, set, end);
}

// Whether each of the sixteen bytes from bytes on is printable ASCII (20h..7Eh), its own glyph.
inline bool SixteenPrintableAscii(const char* bytes) {
#if defined(__SSE2__)
  const __m128i sixteen = byte_scan_detail::LoadSixteen(bytes);
  // Compared as signed bytes, 80h..FFh are below 20h too.
  const __m128i below_blank = _mm_cmplt_epi8(sixteen, _mm_set1_epi8(0x20));
  const __m128i tilde_past = _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(0x7F));
  return _mm_movemask_epi8(_mm_or_si128(below_blank, tilde_past)) == 0;
#else
  return SixteenPrintableAsciiPlain(bytes);
#endif
}

}  // namespace vorkel::platform

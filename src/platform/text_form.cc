#include "platform/text_form.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorkel::platform {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';
constexpr unsigned char kTab = '\t';
constexpr unsigned char kCtrlZ = 0x1A;
constexpr long kByteOrderMark = 0xFEFF;
constexpr char kReplacement = '?';  // only if the file changed since it was scanned

constexpr std::size_t AppendUtf8(char32_t code_point, char* out) {
  if (code_point < 0x80) {
    out[0] = static_cast<char>(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code_point >> 6));
    out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (code_point >> 12));
  out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
  return 3;
}

// What each code page 437 byte becomes in a UTF-8 text file: its glyph; CR nothing, LF and Tab
// themselves.
struct Utf8Glyph {
  char bytes[kMaxUtf8PerByte];
  unsigned char size;
};

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
  std::array<Utf8Glyph, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    Utf8Glyph& glyph = table[byte];
    if (byte == kCr) continue;
    if (byte == kLf || byte == kTab) {
      glyph.bytes[0] = static_cast<char>(byte);
      glyph.size = 1;
      continue;
    }
    glyph.size = static_cast<unsigned char>(
        AppendUtf8(GlyphOf(static_cast<unsigned char>(byte)), glyph.bytes));
  }
  return table;
}();

// How many of the eight bytes, from the first in memory on, lie in 20h..7Eh before one that does
// not (8 when all do).
int PrintableAsciiPrefix(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  // A high bit is set in the first byte below 20h or from 7Fh; later bytes may be marked too.
  const std::uint64_t below_blank = (eight - kOnes * 0x20) & ~eight;
  const std::uint64_t above_tilde = (eight + kOnes * 0x01) | eight;
  const std::uint64_t marked = (below_blank | above_tilde) & kHighBits;
  if (marked == 0) return 8;
  return (std::endian::native == std::endian::little ? std::countr_zero(marked)
                                                     : std::countl_zero(marked)) /
         8;
}

#if defined(__SSE2__)
// Copies sixteen bytes and tells how many of them from the first are printable ASCII (20h..7Eh).
int CopyPrintableAsciiOfSixteen(const char* bytes, char* out) {
  const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sixteen);
  // Compared as signed bytes, 80h..FFh are below 20h too.
  const __m128i below_blank = _mm_cmplt_epi8(sixteen, _mm_set1_epi8(0x20));
  const __m128i tilde_past = _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(0x7F));
  const auto marked = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(below_blank, tilde_past)));
  return marked == 0 ? 16 : std::countr_zero(marked);
}
#endif

}  // namespace

long Utf8Decoder::Step(unsigned char byte) {
  if (remaining_ > 0) {
    if ((byte & 0xC0) != 0x80) {
      remaining_ = 0;
      return kInvalid;
    }
    code_point_ = (code_point_ << 6) | (byte & 0x3F);
    if (--remaining_ > 0) return kMore;
    const bool surrogate = code_point_ >= 0xD800 && code_point_ <= 0xDFFF;
    // Tested once the last byte is in: C0 80 adds up to 0, below its smallest_ of 80h, and is
    // refused as overlong.
    if (code_point_ < smallest_ || code_point_ > 0x10FFFF || surrogate) return kInvalid;
    return code_point_;
  }
  if (byte < 0x80) return byte;
  if (byte >= 0xF8 || byte < 0xC0) return kInvalid;
  remaining_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
  smallest_ = remaining_ == 1 ? 0x80 : remaining_ == 2 ? 0x800 : 0x10000;
  // For € (E2 82 AC) the mask is 0Fh and leaves 2; the next bytes make it 82h and then 20ACh.
  code_point_ = byte & (0x3F >> remaining_);
  return kMore;
}

void TextFormScanner::Scan(std::string_view bytes) {
  for (const char c : bytes) {
    if (ended_) return;
    Take(static_cast<unsigned char>(c));
  }
}

void TextFormScanner::Take(unsigned char byte) {
  if (byte == kCtrlZ) {
    ended_ = true;
    return;
  }
  const long code_point = utf8_.Step(byte);
  if (code_point == Utf8Decoder::kInvalid) valid_utf8_ = false;
  if (code_point >= 0x80) {
    multi_byte_ = true;
    const bool byte_order_mark = !started_ && code_point == kByteOrderMark;
    if (!byte_order_mark && unmappable_after_crs_ < 0 &&
        Cp437Of(static_cast<char32_t>(code_point)) < 0) {
      unmappable_after_crs_ = crs_;
      unmappable_after_lfs_ = lfs_;
    }
  }
  if (code_point != Utf8Decoder::kMore) started_ = true;
  if (byte == kCr) {
    has_cr_ = true;
    ++crs_;
  }
  if (byte == kLf) ++lfs_;
}

TextForm TextFormScanner::Result() const {
  TextForm form;
  form.lf_lines = !has_cr_;
  form.utf8 = valid_utf8_ && multi_byte_ && !utf8_.InSequence();
  if (form.utf8 && unmappable_after_crs_ >= 0) {
    form.unmappable_line = 1 + (form.lf_lines ? unmappable_after_lfs_ : unmappable_after_crs_);
  }
  return form;
}

TextForm ScanTextForm(std::string_view bytes) {
  TextFormScanner scanner;
  scanner.Scan(bytes);
  return scanner.Result();
}

std::size_t TextFormReader::Translate(std::string_view input, char* out) {
  std::size_t written = 0;
  for (const char c : input) {
    const auto byte = static_cast<unsigned char>(c);
    // A valid sequence holds no LF, so the decoder can be passed by.
    if (form_.lf_lines && byte == kLf) {
      out[written++] = static_cast<char>(kCr);
      out[written++] = static_cast<char>(kLf);
      started_ = true;
      continue;
    }
    if (!form_.utf8) {
      out[written++] = c;
      continue;
    }
    const long code_point = utf8_.Step(byte);
    if (code_point == Utf8Decoder::kMore) continue;
    const bool byte_order_mark = !started_ && code_point == kByteOrderMark;
    started_ = true;
    if (byte_order_mark) continue;
    const int mapped = code_point < 0 ? -1 : Cp437Of(static_cast<char32_t>(code_point));
    out[written++] = mapped < 0 ? kReplacement : static_cast<char>(mapped);
  }
  return written;
}

std::size_t GlyphsToUtf8(std::string_view text, char* out) {
  std::size_t written = 0;
  std::size_t read = 0;
  while (read < text.size()) {
    // Printable ASCII bytes are their own glyphs: up to sixteen or eight at a time.
#if defined(__SSE2__)
    if (text.size() - read >= 16) {
      const int printable = CopyPrintableAsciiOfSixteen(text.data() + read, out + written);
      written += static_cast<std::size_t>(printable);
      read += static_cast<std::size_t>(printable);
      if (printable == 16) continue;
    } else
#endif
    if (text.size() - read >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, text.data() + read, 8);
      const int printable = PrintableAsciiPrefix(eight);
      std::memcpy(out + written, &eight, 8);
      written += static_cast<std::size_t>(printable);
      read += static_cast<std::size_t>(printable);
      if (printable == 8) continue;
    }
    // All three bytes are copied, the size says how many count: out has room for three a byte.
    const Utf8Glyph& glyph = kUtf8Glyphs[static_cast<unsigned char>(text[read++])];
    std::memcpy(out + written, glyph.bytes, kMaxUtf8PerByte);
    written += glyph.size;
  }
  return written;
}

std::string GlyphsToUtf8(std::string_view text) {
  std::string utf8(kMaxUtf8PerByte * text.size(), '\0');
  utf8.resize(GlyphsToUtf8(text, utf8.data()));
  return utf8;
}

}  // namespace vorkel::platform

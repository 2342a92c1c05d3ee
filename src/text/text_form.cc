/*
 * Recognises the form of a text file and converts between UTF-8 and code page 437. The scanner
 * passes over the bytes first and gathers counts and places for each possible reading, because
 * only the end of the file settles which one holds; Result then picks among them. The reader takes
 * that form and translates the same bytes, and both keep their decoder between pieces, so a
 * sequence may be cut anywhere. The opposite direction, from code page bytes to UTF-8, works from
 * a table built at compile time.
 */
#include "text/text_form.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/byte_scan.h"
#include "text/cp437.h"

namespace vorkel::platform {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';
constexpr unsigned char kTab = '\t';
constexpr unsigned char kCtrlZ = 0x1A;
constexpr long kByteOrderMark = 0xFEFF;
constexpr char kReplacement = '?';  // only if the file changed since it was scanned

// What each code page 437 byte becomes in a UTF-8 text file: its glyph; CR nothing, LF and Tab
// themselves. The glyph's bytes are the low three of an entry, how many count the highest.
constexpr std::array<std::uint32_t, 256> kUtf8Glyphs = [] {
  std::array<std::uint32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    char bytes[kMaxUtf8PerByte] = {};
    std::size_t size = 0;
    if (byte == kLf || byte == kTab) {
      bytes[0] = static_cast<char>(byte);
      size = 1;
    } else if (byte != kCr) {
      size = EncodeUtf8(GlyphOf(static_cast<unsigned char>(byte)), bytes);
    }
    std::uint32_t entry = static_cast<std::uint32_t>(size) << 24;
    for (std::size_t i = 0; i < kMaxUtf8PerByte; ++i) {
      // The first byte of the glyph goes lowest. Byte 84h shows as ä, C3 A4 in UTF-8, so its entry
      // is 0200A4C3h; the entry of CR is 0, of size zero.
      entry |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    table[byte] = entry;
  }
  return table;
}();

// Writes the glyphs of count bytes without a branch a byte: each entry's four bytes are stored,
// and the next glyph goes where this one's bytes end. out holds Utf8Room(count) bytes.
std::size_t WriteGlyphs(const char* bytes, std::size_t count, char* out) {
  // Storing an entry whole puts its lowest byte first in memory only on a little-endian machine.
  static_assert(std::endian::native == std::endian::little);
  std::size_t written = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t entry = kUtf8Glyphs[static_cast<unsigned char>(bytes[i])];
    // The fourth byte stored is the size, not text; the next glyph overwrites it. After the last
    // glyph it stays past the end, which is why Utf8Room has one byte more than three for each
    // character.
    std::memcpy(out + written, &entry, 4);
    written += entry >> 24;
  }
  return written;
}

}  // namespace

long Utf8Decoder::Step(unsigned char byte) {
  if (remaining_ > 0) {
    // The byte that breaks a sequence off is used up with it: C3 41 gives kMore and then kInvalid,
    // and the 41h is not decoded again.
    if ((byte & 0xC0) != 0x80) {
      remaining_ = 0;
      return kInvalid;
    }
    code_point_ = (code_point_ << 6) | (byte & 0x3F);
    if (--remaining_ > 0) return kMore;
    const bool surrogate = code_point_ >= 0xD800 && code_point_ <= 0xDFFF;
    // smallest_ catches overlong forms, which can be told only once the value is complete: C0 AF
    // comes to 2Fh, below the 80h that two bytes must reach.
    if (code_point_ < smallest_ || code_point_ > 0x10FFFF || surrogate) return kInvalid;
    return code_point_;
  }
  if (byte < 0x80) return byte;
  // 80h..BFh can only continue a sequence. F5h..F7h pass here and fail the 10FFFFh limit when
  // their sequence is complete.
  if (byte >= 0xF8 || byte < 0xC0) return kInvalid;
  remaining_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
  smallest_ = remaining_ == 1 ? 0x80 : remaining_ == 2 ? 0x800 : 0x10000;
  // Keeps the payload bits of the lead byte: for C3h the mask is 1Fh and leaves 3, and A4h then
  // makes it 3 * 64 + 24h = E4h, ä.
  code_point_ = byte & (0x3F >> remaining_);
  return kMore;
}

void TextFormScanner::Scan(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && !ended_) {
    // Sixteen printable ASCII characters outside a sequence only count, whatever the form.
    if (i + 16 <= bytes.size() && leading_bytes_ == 2 && !utf8_.InSequence() &&
        SixteenPrintableAscii(bytes.data() + i)) {
      started_ = true;
      characters_ += 16;
      // Without this, a CR before the sixteen and an LF right after them would pass for one CR LF.
      last_byte_ = static_cast<unsigned char>(bytes[i + 15]);
      i += 16;
      continue;
    }
    Take(static_cast<unsigned char>(bytes[i++]));
  }
}

void TextFormScanner::Take(unsigned char byte) {
  if (leading_bytes_ < 2) {
    if (leading_bytes_++ == 0)
      first_byte_ = byte;
    else
      utf16_ = (first_byte_ == 0xFF && byte == 0xFE) || (first_byte_ == 0xFE && byte == 0xFF);
  }
  // Returns before the decoder sees the byte, so a sequence cut off by Ctrl-Z stays open and
  // Result does not call the text UTF-8.
  if (byte == kCtrlZ) {
    ended_ = true;
    return;
  }
  // Taken only between characters, so that a broken sequence is reported where it began.
  if (!utf8_.InSequence()) character_start_ = Here();
  const long code_point = utf8_.Step(byte);
  if (code_point == Utf8Decoder::kInvalid) {
    valid_utf8_ = false;
    if (broken_sequences_++ == 0) first_broken_ = character_start_;
  }
  if (code_point == Utf8Decoder::kMore) return;  // a line end never falls inside a sequence
  const bool byte_order_mark = !started_ && code_point == kByteOrderMark;
  started_ = true;
  if (code_point >= 0x80) {
    // A leading byte order mark counts here too, so a file of plain ASCII behind one is still
    // UTF-8 and the reader decodes the mark and drops it.
    multi_byte_ = true;
    ++multi_byte_characters_;
    if (!byte_order_mark && unmappable_after_crs_ < 0 &&
        Cp437Of(static_cast<char32_t>(code_point)) < 0) {
      unmappable_after_crs_ = crs_;
      unmappable_after_lfs_ = lfs_;
      unmappable_column_after_cr_ = characters_ - line_start_after_cr_ + 1;
      unmappable_column_after_lf_ = characters_ - line_start_after_lf_ + 1;
    }
  }
  if (byte_order_mark) return;
  const Place here = Here();
  ++characters_;
  // Tests the byte, not the code point, so a CR or LF that breaks a sequence off still ends its
  // line.
  if (byte == kCr) {
    if (!has_cr_) first_cr_ = here;
    has_cr_ = true;
    ++crs_;
    line_start_after_cr_ = characters_;
    ++line_ends_;
    line_start_ = characters_;
  } else if (byte == kLf) {
    ++lfs_;
    line_start_after_lf_ = characters_;
    line_start_ = characters_;
    // The CR has already counted this line end; the LF only moves the start of the next line past
    // itself.
    if (last_byte_ == kCr) {
      line_start_after_cr_ = characters_;
    } else {
      if (lone_lfs_++ == 0) first_lone_lf_ = here;
      ++line_ends_;
    }
  }
  last_byte_ = byte;
}

TextForm TextFormScanner::Result() const {
  TextForm form;
  form.utf16 = utf16_;
  form.lf_lines = !has_cr_;
  // A sequence still open at the end makes the text not UTF-8. Pure ASCII is not marked either,
  // since it needs no conversion.
  form.utf8 = valid_utf8_ && multi_byte_ && !utf8_.InSequence();
  if (form.utf8 && unmappable_after_crs_ >= 0) {
    form.unmappable_line = 1 + (form.lf_lines ? unmappable_after_lfs_ : unmappable_after_crs_);
    form.unmappable_column =
        form.lf_lines ? unmappable_column_after_lf_ : unmappable_column_after_cr_;
  }
  // Otherwise UTF-8: no fewer characters of several bytes than sequences broken.
  if (broken_sequences_ > 0 && multi_byte_characters_ >= broken_sequences_) {
    form.stray_byte_line = first_broken_.line;
    form.stray_byte_column = first_broken_.column;
  }
  if (crs_ > 0 && lone_lfs_ > 0) {
    // With ten CRs and two lone LFs, the first lone LF is named; a tie names the LF as well.
    const Place unlike = lone_lfs_ > crs_ ? first_cr_ : first_lone_lf_;
    form.unlike_line_end_line = unlike.line;
    form.unlike_line_end_column = unlike.column;
  }
  return form;
}

TextForm ScanTextForm(std::string_view bytes) {
  TextFormScanner scanner;
  scanner.Scan(bytes);
  return scanner.Result();
}

// The form must come from a scan of the same file. For UTF-8 with LF lines, C3 A4 0A becomes 84 0D
// 0A; only an LF grows, and longer sequences shrink to one byte.
std::size_t TextFormReader::Translate(std::string_view input, char* out) {
  std::size_t written = 0;
  for (const char c : input) {
    const auto byte = static_cast<unsigned char>(c);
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
  // Sixteen printable ASCII bytes are copied as they are; other sixteen go glyph by glyph.
  for (; read + 16 <= text.size(); read += 16) {
    if (SixteenPrintableAscii(text.data() + read)) {
      std::memcpy(out + written, text.data() + read, 16);
      written += 16;
    } else {
      // Each byte read has added at most three, so the room left at out + written is still
      // Utf8Room of the bytes not yet read, as WriteGlyphs needs.
      written += WriteGlyphs(text.data() + read, 16, out + written);
    }
  }
  return written + WriteGlyphs(text.data() + read, text.size() - read, out + written);
}

std::string GlyphsToUtf8(std::string_view text) {
  std::string utf8(Utf8Room(text.size()), '\0');
  // The string starts at the largest size the text could need and is cut to what was written.
  utf8.resize(GlyphsToUtf8(text, utf8.data()));
  return utf8;
}

std::optional<std::string> Utf8ToGlyphs(std::string_view utf8) {
  std::string glyphs;
  for (std::size_t at = 0; at < utf8.size();) {
    const long code_point = DecodeUtf8(utf8, at);
    const int byte = code_point < 0 ? -1 : Cp437Of(static_cast<char32_t>(code_point));
    // One character without a byte refuses the whole text, where the reader would put a
    // replacement; an empty text gives an empty string, not nullopt.
    if (byte < 0) return std::nullopt;
    glyphs += static_cast<char>(byte);
  }
  return glyphs;
}

}  // namespace vorkel::platform

#include "platform/text_form.h"

#include "platform/cp437.h"

namespace vorkel::platform {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';
constexpr unsigned char kTab = '\t';
constexpr unsigned char kCtrlZ = 0x1A;
constexpr long kByteOrderMark = 0xFEFF;
constexpr char kReplacement = '?';  // only if the file changed since it was scanned

std::size_t AppendUtf8(char32_t code_point, char* out) {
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
    if (code_point_ < smallest_ || code_point_ > 0x10FFFF || surrogate) return kInvalid;
    return code_point_;
  }
  if (byte < 0x80) return byte;
  if (byte >= 0xF8 || byte < 0xC0) return kInvalid;
  remaining_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
  smallest_ = remaining_ == 1 ? 0x80 : remaining_ == 2 ? 0x800 : 0x10000;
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
    const int mapped =
        code_point < 0 ? -1 : Cp437Of(static_cast<char32_t>(code_point));
    out[written++] = mapped < 0 ? kReplacement : static_cast<char>(mapped);
  }
  return written;
}

std::size_t GlyphsToUtf8(std::string_view text, char* out) {
  std::size_t written = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kCr) continue;
    if (byte == kLf || byte == kTab) {
      out[written++] = c;
      continue;
    }
    written += AppendUtf8(GlyphOf(byte), out + written);
  }
  return written;
}

std::string GlyphsToUtf8(std::string_view text) {
  std::string utf8(kMaxUtf8PerByte * text.size(), '\0');
  utf8.resize(GlyphsToUtf8(text, utf8.data()));
  return utf8;
}

}  // namespace vorkel::platform

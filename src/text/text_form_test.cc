#include "text/text_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace vorkel::platform {
namespace {

// The code points of bytes by each decoder; nothing when any of it is refused or cut short.
std::vector<long> ByDecodeUtf8(std::string_view bytes) {
  std::vector<long> code_points;
  for (std::size_t position = 0; position < bytes.size();) {
    const long code_point = DecodeUtf8(bytes, position);
    if (code_point < 0) return {};
    code_points.push_back(code_point);
  }
  return code_points;
}

std::vector<long> ByUtf8Decoder(std::string_view bytes) {
  Utf8Decoder decoder;
  std::vector<long> code_points;
  for (const char c : bytes) {
    const long code_point = decoder.Step(static_cast<unsigned char>(c));
    if (code_point == Utf8Decoder::kInvalid) return {};
    if (code_point != Utf8Decoder::kMore) code_points.push_back(code_point);
  }
  if (decoder.InSequence()) return {};
  return code_points;
}

TEST(TextFormTest, BothUtf8DecodersTakeEveryValidFormAndRefuseTheRest) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::vector<long> code_points;  // none: refused
  };
  const Case cases[] = {
      {"ASCII", "A~", {0x41, 0x7E}},
      {"2 bytes: \u00E4", "\xC3\xA4", {0xE4}},
      {"2 bytes, the smallest and the largest", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
      {"3 bytes: \u20AC", "\xE2\x82\xAC", {0x20AC}},
      {"3 bytes, the smallest and the largest", "\xE0\xA0\x80\xEF\xBF\xBF", {0x800, 0xFFFF}},
      {"3 bytes, the last below the surrogates", "\xED\x9F\xBF", {0xD7FF}},
      {"4 bytes: an emoji", "\xF0\x9F\x98\x80", {0x1F600}},
      {"4 bytes, the smallest and the largest",
       "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       {0x10000, 0x10FFFF}},
      {"overlong 2 bytes: C0h", "\xC0\xAF", {}},
      {"overlong 2 bytes: C1h", "\xC1\xBF", {}},
      {"overlong 3 bytes", "\xE0\x9F\xBF", {}},
      {"overlong 4 bytes", "\xF0\x8F\xBF\xBF", {}},
      {"past 10FFFFh", "\xF4\x90\x80\x80", {}},
      {"a lead past F4h", "\xF5\x80\x80\x80", {}},
      {"a 5-byte lead", "\xF8\x88\x80\x80\x80", {}},
      {"FEh and FFh", "\xFE\xFF", {}},
      {"the first surrogate", "\xED\xA0\x80", {}},
      {"the last surrogate", "\xED\xBF\xBF", {}},
      {"a 2-byte tail cut short", "a\xC3", {}},
      {"a 3-byte tail cut short", "a\xE2\x82", {}},
      {"a 4-byte tail cut short", "a\xF0\x9F\x98", {}},
      {"a lone continuation byte",
       "a\x80"
       "b",
       {}},
      {"a sequence broken by ASCII",
       "\xE2\x82"
       "A",
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ByDecodeUtf8(c.bytes), c.code_points) << c.name;
    EXPECT_EQ(ByUtf8Decoder(c.bytes), c.code_points) << c.name;
    if (c.code_points.empty()) continue;
    std::string encoded;  // and the encoder gives the same bytes back
    for (const long code_point : c.code_points) {
      char bytes[4];
      encoded.append(bytes, EncodeUtf8(static_cast<char32_t>(code_point), bytes));
    }
    EXPECT_EQ(encoded, c.bytes) << c.name;
  }
}

TEST(TextFormTest, ScanFindsLineEndsEncodingAndTheFirstUnmappablePlace) {
  struct Case {
    const char* name;
    std::string bytes;
    bool lf_lines;
    bool utf8;
    int unmappable_line;
    int unmappable_column = 0;  // in characters, as the twin holds them
  };
  const Case cases[] = {
      {"code page 437, CR LF", "kes\x84\r\nx\n\r\n", false, false, 0},
      {"code page 437, LF only", "kes\x84\nx\n", true, false, 0},
      {"ASCII, CR LF", "abc\r\n", false, false, 0},
      {"UTF-8, LF only", "kesä\nö\n", true, true, 0},
      {"UTF-8, CR LF", "kesä\r\n", false, true, 0},
      {"unmappable on line 3 of LF lines", "a\nä\nx € y\n€\n", true, true, 3, 3},
      {"unmappable on line 2 of CR LF lines", "a\r\n€\r\n", false, true, 2, 1},
      {"a lone CR ends a line too", "a\rb\r\n€", false, true, 3, 1},
      {"continuation byte alone: not UTF-8", "kesä \x84\n", true, false, 0},
      {"overlong form: not UTF-8", "ä\xC0\x80\n", true, false, 0},
      {"surrogate: not UTF-8", "ä\xED\xA0\x80\n", true, false, 0},
      {"sequence cut by the end: not UTF-8", "ä\xC3", true, false, 0},
      {"after Ctrl-Z nothing counts", "a\nä\x1A\r\n\x84", true, true, 0},
      {"a byte order mark is not refused",
       "\xEF\xBB\xBF"
       "abc\n",
       true, true, 0},
      {"a byte order mark inside is", "a\n\xEF\xBB\xBF\n", true, true, 2, 1},
      {"columns count characters", "\xEF\xBB\xBFäö€\n", true, true, 1, 3},
      {"a 4-byte character is one, and unmappable", "a\nä😀x\n", true, true, 2, 2},
      {"long ASCII runs count too",
       std::string(40, 'a') + "\r\nb" + std::string(33, 'c') + "ä€\r\n", false, true, 2, 36},
      {"and end their lines by LF", "x\n" + std::string(20, 'd') + "€", true, true, 2, 21},
      {"a lone LF is a character of a CR LF line", "a\r\nb\nä“\r\n", false, true, 2, 4},
  };
  for (const Case& c : cases) {
    const TextForm form = ScanTextForm(c.bytes);
    EXPECT_EQ(form.lf_lines, c.lf_lines) << c.name;
    EXPECT_EQ(form.utf8, c.utf8) << c.name;
    EXPECT_EQ(form.unmappable_line, c.unmappable_line) << c.name;
    EXPECT_EQ(form.unmappable_column, c.unmappable_column) << c.name;
  }
}

// A line of more than 2^31 characters: its place is counted in full, never wrapped below zero.
TEST(TextFormTest, PlacesPastTwoToTheThirtyFirstAreCountedInFull) {
  constexpr std::int64_t kLong = (std::int64_t{1} << 31) + 9;
  constexpr std::int64_t kPiece = 1 << 20;
  const std::string piece(static_cast<std::size_t>(kPiece), 'x');
  TextFormScanner scanner;
  scanner.Scan("a\n");
  for (std::int64_t left = kLong; left > 0; left -= kPiece) {
    scanner.Scan(
        std::string_view(piece).substr(0, static_cast<std::size_t>(std::min(left, kPiece))));
  }
  scanner.Scan("\xE2\x82\xAC\n");  // a euro sign, which code page 437 lacks
  const TextForm form = scanner.Result();
  EXPECT_EQ(form.unmappable_line, 2);
  EXPECT_EQ(form.unmappable_column, kLong + 1);
}

TEST(TextFormTest, ReadingGivesTheCodePage437CrLfTwinInAnyPieces) {
  struct Case {
    std::string bytes;
    std::string twin;
  };
  const Case cases[] = {
      {"Tarina kesä\nLoppu.\n#iso$\n", "Tarina kes\x84\r\nLoppu.\r\n#iso$\r\n"},
      {"ÄÖå ☺ ×\r\n\n", "\x8E\x99\x86 \x01 ?\r\n\n"},  // × only if the file changed after its scan
      {"\xEF\xBB\xBF"
       "a\n",
       "a\r\n"},
      {"kes\x84\r\nx\ny", "kes\x84\r\nx\ny"},  // a code page 437 file with CR LF as it is
      {"kes\x84\nx", "kes\x84\r\nx"},
  };
  for (const Case& c : cases) {
    const TextForm form = ScanTextForm(c.bytes);
    // Every cut into two pieces, inside a UTF-8 sequence too.
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      TextFormReader reader(form);
      std::string out(TextFormReader::kMaxGrowth * c.bytes.size(), '\0');
      std::size_t written = reader.Translate(std::string_view(c.bytes).substr(0, cut), out.data());
      written += reader.Translate(std::string_view(c.bytes).substr(cut), out.data() + written);
      out.resize(written);
      EXPECT_EQ(out, c.twin) << c.bytes << " cut at " << cut;
    }
  }
}

TEST(TextFormTest, GlyphsToUtf8DropsCrKeepsLfAndTabAndShowsEveryOtherByte) {
  EXPECT_EQ(GlyphsToUtf8(std::string_view("kes\x84\r\n\t\x01\x7F\xFF\x00 x", 13)),
            "kesä\n\t☺⌂\u00A0  x");
  EXPECT_EQ(GlyphsToUtf8("\xC9\xCD\xBB"), "╔═╗");
}

// What a byte of a text becomes: CR nothing, LF and Tab themselves, every other byte the UTF-8
// of its glyph (the glyphs are held against the printed chart in cp437_test.cc).
std::string Utf8Of(unsigned char byte) {
  if (byte == '\r') return "";
  if (byte == '\n' || byte == '\t') return std::string(1, static_cast<char>(byte));
  char bytes[4];
  return std::string(bytes, EncodeUtf8(GlyphOf(byte), bytes));
}

TEST(TextFormTest, GlyphsToUtf8GivesEveryByteItsGlyphWhereverItStands) {
  // Each byte at each place of a long printable text, inside a run of sixteen and after it.
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t place = 0; place < 17; ++place) {
      std::string text = "abcdefgh ijklmno~pqrs";
      text[place] = static_cast<char>(byte);
      std::string expected;
      for (char c : text) expected += Utf8Of(static_cast<unsigned char>(c));
      ASSERT_EQ(GlyphsToUtf8(text), expected) << "byte " << byte << " at " << place;
    }
  }
}

}  // namespace
}  // namespace vorkel::platform

#include "text/text_form.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::platform {
namespace {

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

TEST(TextFormTest, GlyphsToUtf8GivesEveryByteItsGlyphWhereverItStands) {
  // Each byte at each place of a long printable text: the whole text turns into the glyphs of
  // its bytes one by one.
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t place = 0; place < 17; ++place) {
      std::string text = "abcdefgh ijklmno~pqrs";
      text[place] = static_cast<char>(byte);
      std::string one_by_one;
      for (char c : text) one_by_one += GlyphsToUtf8(std::string_view(&c, 1));
      ASSERT_EQ(GlyphsToUtf8(text), one_by_one) << "byte " << byte << " at " << place;
    }
  }
}

}  // namespace
}  // namespace vorkel::platform

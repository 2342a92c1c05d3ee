#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace vorkel::platform {
namespace {

// The code page's printed chart, a row of sixteen bytes a line, written out apart from the table:
// 00h shows blank, FFh is the no-break space.
constexpr std::u32string_view kChart[16] = {
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",       // 00
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",       // 10
    U" !\"#$%&'()*+,-./",      // 20
    U"0123456789:;<=>?",       // 30
    U"@ABCDEFGHIJKLMNO",       // 40
    U"PQRSTUVWXYZ[\\]^_",      // 50
    U"`abcdefghijklmno",       // 60
    U"pqrstuvwxyz{|}~⌂",       // 70
    U"ÇüéâäàåçêëèïîìÄÅ",       // 80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",       // 90
    U"áíóúñÑªº¿⌐¬½¼¡«»",       // A0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",       // B0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",       // C0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",       // D0
    U"αßΓπΣσµτΦΘΩδ∞φε∩",       // E0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // F0
};

TEST(Cp437, EveryByteShowsItsGlyphOfTheChartAndEveryGlyphGivesItsByte) {
  for (int byte = 0; byte < 256; ++byte) {
    ASSERT_EQ(kChart[byte / 16].size(), 16u) << "row " << byte / 16;
    const char32_t glyph = kChart[byte / 16][byte % 16];
    EXPECT_EQ(GlyphOf(static_cast<unsigned char>(byte)), glyph) << std::hex << byte;
    if (byte != 0) {  // 00h shows as 20h does
      EXPECT_EQ(Cp437Of(glyph), byte) << std::hex << byte;
    }
  }
}

TEST(Cp437, EveryHighByteRoundTripsThroughItsGlyph) {
  std::set<char32_t> glyphs;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t glyph = GlyphOf(static_cast<unsigned char>(byte));
    EXPECT_GE(glyph, 0x80u) << byte;
    EXPECT_EQ(Cp437Of(glyph), byte) << std::hex << byte;
    glyphs.insert(glyph);
  }
  EXPECT_EQ(glyphs.size(), 128u);
}

TEST(Cp437, AsciiIsItselfAndMissingCharactersHaveNoByte) {
  EXPECT_EQ(Cp437Of(U'A'), 'A');
  EXPECT_EQ(Cp437Of(U'\r'), '\r');
  EXPECT_EQ(Cp437Of(U'\u263A'), 1);   // the picture of code 1
  EXPECT_EQ(Cp437Of(U'\u20AC'), -1);  // euro sign
  EXPECT_EQ(Cp437Of(U'\u00F5'), -1);  // o with tilde
}

TEST(Cp437, LiteralsBecomeCodePage437Bytes) {
  static_assert("Pääte"_cp == std::string_view("P\x84\x84te"));
  EXPECT_EQ("äöåÄÖ"_cp, std::string_view("\x84\x94\x86\x8E\x99"));
  EXPECT_EQ("Syöttötiedostoa ei löytynyt"_cp,
            std::string_view("Sy\x94tt\x94tiedostoa ei l\x94ytynyt"));
  EXPECT_EQ("╔═╗ ½"_cp, std::string_view("\xC9\xCD\xBB \xAB"));
}

TEST(Cp437, MalformedUtf8IsRefusedOneByteAtATime) {
  struct Case {
    std::string_view text;
    long code_point;
    std::size_t next;
  };
  const Case cases[] = {
      {"\xC3\xA4", 0xE4, 2},    // ä
      {"\xC3", -1, 1},          // cut short
      {"\x80", -1, 1},          // a lone continuation byte
      {"\xC0\xAF", -1, 1},      // an overlong slash
      {"\xED\xA0\x80", -1, 1},  // a surrogate
  };
  for (const Case& c : cases) {
    std::size_t position = 0;
    EXPECT_EQ(DecodeUtf8(c.text, position), c.code_point);
    EXPECT_EQ(position, c.next);
  }
}

}  // namespace
}  // namespace vorkel::platform

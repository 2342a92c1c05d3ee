/*
 * Checks the centring, banner, blank and number routines by what they leave on a test program's
 * screen: text, cursor, intensity and bells. The table-driven tests make a new program for each
 * case, so nothing carries over from one to the next. Keys are queued before ReadNumber is called,
 * since it reads until Enter.
 */
#include "program/console_routines.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/screen_texts.h"
#include "testing/test_program.h"

namespace vorkel {
namespace {

using screen_texts::kMenuPrompt;

// Count must not be negative: it would turn into a huge unsigned size. 0 gives the empty string,
// as for a text that starts in column 1.
std::string Blanks(int count) {
  return std::string(count, ' ');
}

struct CenteredCase {
  int screen_width;
  std::string text;
  // One more than the indent: 4 characters on a width of 40 leave (40 - 4) / 2 = 18 blanks, so the
  // text starts in column 19.
  int first_column;  // where the text starts
};

TEST(WriteCenteredTest, CentresOnScreenWidthWithTheSpareColumnRight) {
  const CenteredCase cases[] = {
      {80, std::string(kMenuPrompt), 18},  // the menu prompt
      {80, std::string(27, 'x'), 27},      // odd spare: 26 blanks before
      {80, std::string(90, 'x'), 1},       // longer than the width: no indent, wraps
      {40, "abcd", 19},
      {30, std::string(31, 'x'), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = MakeTestProgram();
    t->p.settings.ScreenWidth = static_cast<std::uint8_t>(c.screen_width);
    t->console.GoTo(1, 5);
    t->console.Write(std::string(80, '#'));  // row 6 to be wiped by the centred text
    WriteCentered(t->p, 6, c.text);
    const auto& s = t->screen();
    const int last = c.first_column + static_cast<int>(c.text.size()) - 1;
    EXPECT_EQ(s.RowText(6, 1, 80).substr(0, c.first_column - 1), Blanks(c.first_column - 1));
    EXPECT_EQ(s.At(c.first_column, 6).ch, static_cast<unsigned char>(c.text[0]));
    // The text's cell is high while the screen's current intensity is normal again, so later
    // writes are not highlighted.
    EXPECT_TRUE(s.At(c.first_column, 6).high);
    EXPECT_FALSE(s.High());
    // The cursor stays behind the trailing blank; the rest of the row was cleared.
    const int after = last + 2;
    // Columns count from 1, so 1 is taken off before the division and put back after it. For the
    // 90-character text last is 90 and after is 92, which is column 12 of row 7.
    EXPECT_EQ(s.Column(), (after - 1) % 80 + 1);
    EXPECT_EQ(s.Row(), 6 + (after - 1) / 80);
    // A text that reaches column 80 or wraps leaves no rest of the row to compare, and 80 - last
    // would fall below zero.
    if (last < 80) {
      EXPECT_EQ(s.RowText(6, last + 1, 80), Blanks(80 - last));
      EXPECT_EQ(s.RowText(5), std::string(80, '#'));
    }
  }
}

TEST(WriteCenteredTest, ABlankWipesTheRow) {
  auto t = MakeTestProgram();
  t->console.GoTo(1, 23);
  t->console.Write(screen_texts::kNotFound);
  WriteCentered(t->p, 23, " ");
  EXPECT_EQ(t->screen().RowText(23), Blanks(80));
  EXPECT_EQ(t->screen().Column(), 39 + 1 + 1 + 1);  // 39 blanks, the text blank, the trailing one
}

// Blanks overwrite what stands there and shift nothing: three from column 2 replace "bcd", and
// "ef" keeps its columns. A count of 0 leaves the cursor where it is.
TEST(WriteBlanksTest, WritesCountBlanksAtTheCursor) {
  auto t = MakeTestProgram();
  t->console.Write("abcdef");
  t->console.GoTo(2, 1);
  WriteBlanks(t->p, 0);
  EXPECT_EQ(t->screen().Column(), 2);
  WriteBlanks(t->p, 3);
  EXPECT_EQ(t->screen().RowText(1, 1, 6), "a   ef");
}

struct BannerCase {
  int screen_width;
  std::string row;  // what the row shows from column 1
};

TEST(WriteBannerRowTest, DoublesWhenTwiceTheLengthFitsAndCentres) {
  const BannerCase cases[] = {
      {80, Blanks(36) + "AABB  CC"},  // 4 -> 8 characters, (80 - 8) / 2
      {8, "AABB  CC"},                // exactly twice: doubled, no indent
      {7, Blanks(1) + "AB C"},        // one less: single, (7 - 4) / 2
      {3, "AB C"},                    // wider than the screen width: no indent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen_width);
    auto t = MakeTestProgram();
    t->p.settings.ScreenWidth = static_cast<std::uint8_t>(c.screen_width);
    t->console.GoTo(1, 4);
    // High intensity is set beforehand so that a banner row that reset it, as WriteCentered does
    // at its end, would show.
    t->console.HighIntensity();
    WriteBannerRow(t->p, "AB C");
    EXPECT_EQ(t->screen().RowText(4), c.row + Blanks(80 - static_cast<int>(c.row.size())));
    EXPECT_EQ(t->screen().Column(), 1);
    EXPECT_EQ(t->screen().Row(), 5);
    EXPECT_TRUE(t->screen().High());  // the intensity is left as it was
  }
}

TEST(WriteBannerRowTest, TheMainScreenRowsAtTheirWidths) {
  const std::string row(26, 'V');
  const struct {
    int screen_width;
    int indent;
    int length;
  } cases[] = {{80, 14, 52}, {52, 0, 52}, {150, 49, 52}, {51, 12, 26}, {30, 2, 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen_width);
    auto t = MakeTestProgram();
    t->p.settings.ScreenWidth = static_cast<std::uint8_t>(c.screen_width);
    WriteBannerRow(t->p, row);
    // On a width of 150 the row ends in column 49 + 52 = 101, past the 80 physical columns, so two
    // screen rows are joined before comparing.
    const std::string shown = t->screen().RowText(1) + t->screen().RowText(2);
    // The one blank more proves that the run of V stops at its length. At width 51 the doubled 52
    // no longer fit, so 26 stay single with (51 - 26) / 2 = 12 blanks before them.
    EXPECT_EQ(shown.substr(0, c.indent + c.length + 1),
              Blanks(c.indent) + std::string(c.length, 'V') + " ");
  }
}

struct NumberCase {
  const char* name;
  std::int16_t start;
  // A hex escape takes in every hex digit after it, so a key that follows one must not be 0-9 or
  // a-f in either case, or the two merge.
  std::string keys;  // ends with Enter
  // The value after 16-bit wrapping, which can differ from the digits shown: 80 followed by 123
  // shows 80123 but gives 80123 - 65536 = 14587.
  std::int16_t result;
  std::string shown;  // columns 1..8 of the row afterwards
  int bells;
};

TEST(ReadNumberTest, KeyRules) {
  // The limit of five counts digits shown, not the value's size, so leading zeros use up room.
  // Erasing asks for a value above 0: 40000 is held as -25536, and the backspace leaves it alone.
  const NumberCase cases[] = {
      {"enter alone on 0 writes nothing", 0, "\r", 0, Blanks(8), 0},
      {"enter alone keeps the start value", 6, "\r", 6, "6" + Blanks(7), 0},
      {"digits append to the shown value", 6, "5\r", 65, "65" + Blanks(6), 0},
      {"backspaces erase before a new digit", 25, "\b\b7\r", 7, "7" + Blanks(7), 0},
      {"tab erases like backspace", 25, "\t\r", 2, "2" + Blanks(7), 0},
      {"erasing every digit gives 0", 12, "\b\b\b\r", 0, Blanks(8), 0},
      {"backspace on 0 does nothing", 0, "\b3\r", 3, "3" + Blanks(7), 0},
      {"minus and dot are ignored", 0, "-4.2\r", 42, "42" + Blanks(6), 0},
      {"letters ring the bell", 0, "1a\x8eZ2\r", 12, "12" + Blanks(6), 3},
      {"codes past 99h and blanks are ignored", 0, "1\x9a\xff 2\r", 12, "12" + Blanks(6), 0},
      {"past 32767 wraps around", 0, "65537\r", 1, "65537" + Blanks(3), 0},
      {"a negative start is shown and not erased", -3, "\b\r", -3, "-3" + Blanks(6), 0},
      {"a wrapped negative value is not erased", 0, "40000\b\r", -25536, "40000" + Blanks(3), 0},
      {"a sixth digit rings the bell", 0, "1234567\r", 12345, "12345" + Blanks(3), 2},
      {"the shown value's digits count", 80, "1234\r", 14587, "80123" + Blanks(3), 1},
      {"an erased digit makes room", 12345, "\b98\r", 12349, "12349" + Blanks(3), 1},
      {"leading zeros count", 0, "000012\r", 1, "00001" + Blanks(3), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = MakeTestProgram();
    t->terminal.Type(c.keys);
    t->console.GoTo(1, 10);
    EXPECT_EQ(ReadNumber(t->p, c.start), c.result);
    EXPECT_EQ(t->screen().RowText(10, 1, 8), c.shown);
    EXPECT_EQ(t->terminal.Beeps(), c.bells);
    // Enter must be the last key taken, with none left over for the next reader.
    EXPECT_EQ(t->terminal.KeysLeft(), 0);
  }
}

// ReadNumber gives the leading 0 no special meaning, so the second code is judged as a key of its
// own: 33h is '3', and 4 * 10 + 3 gives 43.
TEST(ReadNumberTest, AnExtendedKeyIsTwoKeys) {
  auto t = MakeTestProgram();
  t->terminal.Type("4");
  t->terminal.TypeExtended(0x4B);  // Left: 0 is ignored, "K" rings the bell
  t->terminal.TypeExtended(0x33);  // a scan code that reads as the digit 3
  t->terminal.Type("\r");
  EXPECT_EQ(ReadNumber(t->p, 0), 43);
  EXPECT_EQ(t->terminal.Beeps(), 1);
}

}  // namespace
}  // namespace vorkel

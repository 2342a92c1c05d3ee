/*
 * Drives the menu with typed keys and looks at the screen, the bytes at the port and the clock.
 * Each test types its keys before calling PrinterMenu, which returns at Enter; without one it runs
 * out of keys and throws, and one test uses that to see the screen as the loop left it.
 */
#include "devices/printer_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/device_test_program.h"
#include "testing/screen_texts.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using namespace std::string_literals;

// Bound to constants first: the literals are converted at compile time.
constexpr std::string_view kBellItem = "I:Testaa kirjoitinyhteys äänimerkillä"_cp;
const std::string kPrompt(screen_texts::kPrinterMenuPrompt);

// Columns count from 1, so from_column 25 puts 24 blanks before the text. Indent and text together
// must fit in 80 characters, or the padding size wraps.
std::string Row(const std::string& text, int from_column = 1) {
  std::string row = std::string(from_column - 1, ' ') + text;
  return row + std::string(80 - row.size(), ' ');
}

std::string Item(const std::string& text) {
  return Row(text, 24);
}

TEST(PrinterMenu, ScreenByRowAndColumn) {
  auto t = MakeDeviceTestProgram(20);
  t->console.HighIntensity();  // as the main menu leaves it
  // This text must be gone afterwards, which the expected blank first row proves.
  t->console.Write("main screen");
  t->terminal.Type("\r");
  PrinterMenu(t->p);
  const std::string rows[25] = {
      Row(""),
      Row("***   Kirjoitinohjausmenu   *** ", 25),
      Row(std::string(31, '-') + " ", 25),
      Row(""),
      Row(""),
      Item("A: Valitse Kursivoitu teksti"),
      Item("B: Valitse Nlq-teksti"),
      Item("C: Valitse Pica-kirjasinkoko"),
      Item("D: Valitse Elite-kirjasinkoko"),
      Item("E: Valitse Tihennetty kirjasinkoko"),
      Item("F: Valitse Korostettu teksti"),
      Item("G: Valitse Vahvistettu teksti"),
      Item("H: Valitse Petiittiteksti"),
      Row(""),
      Item(std::string(kBellItem)),
      Item("J:Nollaa kirjoittimen asetukset"),
      Row(""),
      Row(kPrompt + " ", 14),
      Row(""),
      Row(""),
      Row(""),
      Row(""),
      Row(""),
      Row(""),
      Row(""),
  };
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(t->screen().RowText(row), rows[row - 1]) << "row " << row;
  }
  // At takes the column, then the row. These are the heading's first character and the underline's
  // last, 25 + 30 = 55, followed by the first characters of item A, item J and the prompt.
  EXPECT_TRUE(t->screen().At(25, 2).high);
  EXPECT_TRUE(t->screen().At(55, 3).high);
  EXPECT_FALSE(t->screen().At(24, 6).high);
  EXPECT_FALSE(t->screen().At(24, 16).high);
  EXPECT_FALSE(t->screen().At(14, 18).high);
  EXPECT_EQ(t->lst.Writes(), 0);
}

TEST(PrinterMenu, EachKeySendsItsSequenceInOneWrite) {
  struct Case {
    std::string keys;
    int extended;  // scan code typed before keys, 0 for none
    std::string sent;
    int writes;
  };
  // The nine bytes of h count as one write, while jj makes two. In the last case the literal is
  // split after the escape because the digits 0 and 9 would otherwise be read as part of it. Its
  // extended code 4Bh is K, the first letter past the items.
  const Case cases[] = {
      {"a", 0, "\x1B\x34", 1},
      {"B", 0, "\x1B\x42\x04", 1},
      {"c", 0, "\x1B\x42\x01", 1},
      {"d", 0, "\x1B\x42\x02", 1},
      {"e", 0, "\x1B\x42\x03", 1},
      {"F", 0, "\x1B\x45", 1},
      {"g", 0, "\x1B\x47", 1},
      {"h", 0, "\x1B\x53\x01\x1B\x41\x06\x1B\x42\x03", 1},
      {"i", 0, "\x07", 1},
      {"J", 0, "\x1B\x40", 1},
      {"jj", 0, "\x1B\x40\x1B\x40", 2},
      {"", 0x44, "\x1B\x42\x02", 1},  // F10's scan code is the letter D
      {"", 0x4A, "\x1B\x40", 1},
      {"\x1b"
       "09kKz \t",
       0x4B, "", 0},
  };
  for (const Case& c : cases) {
    auto t = MakeDeviceTestProgram(20);
    if (c.extended != 0) t->terminal.TypeExtended(c.extended);
    // The Enter added here ends the menu, so KeysLeft must be 0 after it.
    t->terminal.Type(c.keys + "\r");
    PrinterMenu(t->p);
    EXPECT_EQ(t->lst.Bytes(), c.sent) << c.keys << c.extended;
    EXPECT_EQ(t->lst.Writes(), c.writes) << c.keys << c.extended;
    EXPECT_EQ(t->terminal.KeysLeft(), 0) << c.keys << c.extended;
    EXPECT_EQ(t->clock.ElapsedMs(), 0) << c.keys << c.extended;
    // Row 20 is where a refusal would show, and this port refuses nothing.
    EXPECT_EQ(t->screen().RowText(20), Row(""));
  }
}

TEST(PrinterMenu, SendsWhateverTheOutputSwitches) {
  auto t = MakeDeviceTestProgram(20);
  t->p.settings.ToSynth = true;
  t->terminal.Type("i\r");
  PrinterMenu(t->p);
  EXPECT_EQ(t->lst.Bytes(), "\x07");
  EXPECT_TRUE(t->p.settings.ToSynth);
}

TEST(PrinterMenu, RefusedSequenceShowsTheMessageOnRow20AndTheMenuGoesOn) {
  auto t = MakeDeviceTestProgram(20);
  t->lst.SetFailing(true);
  // There is no Enter: x is read after the refusal, which proves that the loop went on, and the
  // next read throws.
  t->terminal.Type("ax");
  EXPECT_THROW(PrinterMenu(t->p), platform::KeysExhausted);
  const std::string message(screen_texts::kPrinterFailed);
  EXPECT_EQ(t->clock.Seen(), std::vector<std::string>{Row(message + " ", 25)});
  // One pause of 1200 ms belongs to a; x is no item, so it neither sends nor waits.
  EXPECT_EQ(t->clock.ElapsedMs(), 1200);
  EXPECT_EQ(t->screen().RowText(20), Row(""));
  EXPECT_EQ(t->screen().RowText(18), Row(kPrompt + " ", 14));
  // The cursor rests after the prompt and the one blank that ends it.
  EXPECT_EQ(t->screen().Column(), 14 + static_cast<int>(kPrompt.size()) + 1);
  EXPECT_EQ(t->screen().Row(), 18);
}

}  // namespace
}  // namespace vorkel

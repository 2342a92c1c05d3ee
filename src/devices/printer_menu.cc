/*
 * Draws the ten items once, then loops on single keys until Enter. A chosen item's bytes go to the
 * port in one write, and the port is checked straight after, so a refusal is shown before the next
 * key is read. Drawing and sending share port::kPrinterControls: an item's index is both its place
 * on the screen and its key's distance from A, so the order of that table matters.
 */
#include "devices/printer_menu.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "devices/outputs.h"
#include "port/printer_codes.h"
#include "program/console_routines.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using namespace std::string_view_literals;

constexpr int kLetteredItems = 8;  // A..H
constexpr std::uint8_t kItemIndent = 23;

constexpr std::string_view kHeading = "***   Kirjoitinohjausmenu   ***"_cp;
constexpr std::string_view kUnderline = "-------------------------------";
constexpr std::string_view kPrompt = "Syötä valintakoodi tai ENTER päästäksesi päämenuun "_cp;

// One lettered item line at the cursor; the letter comes from MenuLetter, which moves on.
void WriteMenuItem(Program& p, std::uint8_t& MenuLetter, std::string_view label) {
  WriteBlanks(p, kItemIndent);
  p.console.Write(static_cast<char>('A' + MenuLetter));
  p.console.Write(": Valitse ");
  p.console.Write(label);
  p.console.WriteLineEnd();
  ++MenuLetter;
}

void WriteFixedItem(Program& p, std::string_view line) {
  WriteBlanks(p, kItemIndent);
  p.console.Write(line);
  p.console.WriteLineEnd();
}

void DrawPrinterMenu(Program& p) {
  p.console.ClearScreen();
  std::uint8_t MenuLetter = 0;
  WriteCentered(p, 2, kHeading);
  WriteCentered(p, 3, kUnderline);
  // From the underline on row 3 the two line feeds reach row 5, and the line end puts item A on
  // row 6.
  p.console.Write("\n\n\r");
  p.console.WriteLineEnd();
  for (int item = 0; item < kLetteredItems; ++item) {
    WriteMenuItem(p, MenuLetter, port::kPrinterControls[item].label);
  }
  p.console.WriteLineEnd();
  // The last two labels carry their own letter, so MenuLetter is not used for them.
  WriteFixedItem(p, port::kPrinterControls[8].label);
  WriteFixedItem(p, port::kPrinterControls[9].label);
  p.console.WriteLineEnd();
}

}  // namespace

void PrinterMenu(Program& p) {
  DrawPrinterMenu(p);
  for (;;) {
    // The cursor is set again for each key, since a failure message moves it to row 20.
    p.console.GoTo(14, 18);
    p.console.Write(kPrompt);
    const int key = platform::UpperCaseAscii(p.console.ReadKey());
    if (key == platform::kEnterKey) return;
    if (key >= 'A' && key <= 'J') {
      // The range test above keeps the index within 0 to 9: J gives 9.
      p.Lst.Write(port::kPrinterControls[key - 'A'].bytes);
      CheckPrinterWrite(p);
    }
  }
}

}  // namespace vorkel

#include "shell/main_screen.h"

#include "platform/cp437.h"
#include "platform/version.h"
#include "program/console_routines.h"
#include "program/destinations.h"
#include "program/program.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

// The name in block letters, each drawn with its own capital; 26 columns, which decides when
// WriteBannerRow doubles the rows.
// clang-format off
constexpr std::string_view kBanner[] = {
    "V   V  O  RRR  K K EEE L  ",
    "V   V O O R  R K K E   L  ",
    "V   V O O R  R KK  E   L  ",
    " V V  O O RRR  K   EEE L  ",
    " V V  O O R R  KK  E   L  ",
    " V V  O O R  R K K E   L  ",
    "  V    O  R  R K K EEE LLL",
};
// clang-format on

// A fixed text on the screen, kept true to the project's version by the build.
constexpr std::string_view kHeading = "- Tekstigeneraattori versio 3.02";
static_assert(kHeading.ends_with(platform::kVersion) &&
                  kHeading[kHeading.size() - platform::kVersion.size() - 1] == ' ',
              "the heading's version is not the project's");
constexpr std::string_view kContact[] = {
    "Vorkel-projekti",
    "Suomenkielinen tekstigeneraattori",
    "Vapaa ohjelmisto, MIT-lisenssi",
};
constexpr int kContactEndColumn = 46;  // the status column starts after it

constexpr std::string_view kTerminalLabel = "Pääte    : IBM PC"_cp;
constexpr std::string_view kInputLabel = "Syöttö   : "_cp;
constexpr std::string_view kOutputLabel = "Tulostus : ";
constexpr std::string_view kStatusHeading = "JÄRJESTELMÄN STATUS :"_cp;
constexpr std::string_view kModulesText = " modulia yhteensä "_cp;
constexpr std::string_view kBytesText = " tavua";

// A menu key in high intensity after a blank, then its text in normal intensity.
void WriteMenuItem(Program& p, char key, std::string_view text) {
  p.console.HighIntensity();
  p.console.Write(' ');
  p.console.Write(key);
  p.console.NormalIntensity();
  p.console.Write(text);
}

// A blank, a row of contact text, and blanks up to the status column.
void WriteContactRow(Program& p, std::string_view text) {
  p.console.Write(' ');
  p.console.Write(text);
  WriteBlanks(p, static_cast<std::uint8_t>(kContactEndColumn - 1 - static_cast<int>(text.size())));
}

}  // namespace

void DrawMainScreen(Program& p) {
  platform::Console& console = p.console;
  console.NormalIntensity();
  console.ClearScreen();
  for (std::string_view row : kBanner) WriteBannerRow(p, row);
  WriteCentered(p, 9, kHeading);
  console.NormalIntensity();
  console.Write("\n\n\r");

  WriteContactRow(p, kContact[0]);
  console.Write(kTerminalLabel);
  console.WriteLineEnd();
  WriteContactRow(p, kContact[1]);
  console.Write(kInputLabel);
  console.Write(p.settings.InputFileName.View());
  console.WriteLineEnd();
  WriteContactRow(p, kContact[2]);
  console.Write(kOutputLabel);
  WriteDestinations(p);
  console.Write("\n\r");
  console.WriteLineEnd();

  WriteMenuItem(p, '?', ": Ohjeet näyttöön"_cp);
  WriteBlanks(p, 27);
  console.Write(kStatusHeading);
  console.WriteLineEnd();
  WriteMenuItem(p, 'M', ": Aseta muuttujat");
  console.WriteLineEnd();
  WriteMenuItem(p, 'F', ": Määrittele tiedostot"_cp);
  WriteSectionStatus(p, 17, 1, "T: Määrittele tulostukset"_cp);
  WriteSectionStatus(p, 15, 2, "O: Kirjoitinohjaus");
  WriteSectionStatus(p, 22, 3, "X: Poistu ohjelmasta");
  WriteSectionStatus(p, 20, 4, " ");
  console.HighIntensity();
}

void WriteSectionStatus(Program& p, std::uint8_t indent, int section, std::string_view label) {
  platform::Console& console = p.console;
  WriteBlanks(p, indent);
  console.Write('T');
  console.WriteInteger(section);
  console.Write(": ");
  console.WriteInteger(p.store.ModuleCount[section], 2);
  console.Write(kModulesText);
  console.WriteInteger(p.store.SectionLength[section], 4);
  console.Write(kBytesText);
  console.WriteLineEnd();
  WriteMenuItem(p, label.empty() ? ' ' : label.front(), label.empty() ? label : label.substr(1));
}

}  // namespace vorkel

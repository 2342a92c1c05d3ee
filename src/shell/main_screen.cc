#include "shell/main_screen.h"

#include "platform/version.h"
#include "program/console_routines.h"
#include "program/program.h"
#include "text/cp437.h"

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
constexpr std::string_view kSectionLabel = "T1: ";  // its digit is the section's
constexpr std::string_view kModulesText = " modulia yhteensä "_cp;
constexpr std::string_view kBytesText = " tavua";
constexpr std::string_view kTerminalOnly = "Pääte"_cp;
constexpr std::string_view kPrinter = "Kirjoitin";
constexpr std::string_view kDisk = "Levy";
constexpr std::string_view kSynth = "Syntetisaattori";
constexpr std::string_view kEndPrompt = "Paina mitä tahansa näppäintä luettuasi"_cp;

// Where the fields are: each one right after its label as DrawMainScreen writes them.
constexpr int kStatusColumn = kContactEndColumn + 1;
constexpr int kInputRow = 12;
constexpr int kInputFieldColumn = kStatusColumn + static_cast<int>(kInputLabel.size());
constexpr int kInputFieldWidth = 16;
constexpr int kOutputRow = 13;
constexpr int kOutputFieldColumn = kStatusColumn + static_cast<int>(kOutputLabel.size());
constexpr int kSectionRowBase = 16;  // section n's statistics are on row 16 + n
constexpr int kSectionColumn = 42;
constexpr int kCountWidth = 2;
constexpr int kLengthWidth = 4;
constexpr int kCountColumn = kSectionColumn + static_cast<int>(kSectionLabel.size());
constexpr int kLengthColumn = kCountColumn + kCountWidth + static_cast<int>(kModulesText.size());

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

void WritePiece(Program& p, std::string_view piece, bool& first) {
  if (!first) p.console.Write(',');
  p.console.Write(piece);
  first = false;
}

// Blanks from the cursor up to the section column, the statistics of a section, and the start
// of the next row with the menu item label (its first character in high intensity).
void WriteSectionStatus(Program& p, int section, std::string_view label) {
  platform::Console& console = p.console;
  WriteBlanks(p, static_cast<std::uint8_t>(kSectionColumn - console.Display().Column()));
  console.Write(kSectionLabel.front());
  console.WriteInteger(section);
  console.Write(kSectionLabel.substr(2));
  console.WriteInteger(p.store.ModuleCount[section], kCountWidth);
  console.Write(kModulesText);
  console.WriteInteger(p.store.SectionLength[section], kLengthWidth);
  console.Write(kBytesText);
  console.WriteLineEnd();
  WriteMenuItem(p, label.empty() ? ' ' : label.front(), label.empty() ? label : label.substr(1));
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
  WriteSectionStatus(p, 1, "T: Määrittele tulostukset"_cp);
  WriteSectionStatus(p, 2, "O: Kirjoitinohjaus");
  WriteSectionStatus(p, 3, "X: Poistu ohjelmasta");
  WriteSectionStatus(p, 4, " ");
  console.HighIntensity();
}

void WriteDestinations(Program& p) {
  const Settings& s = p.settings;
  p.console.NormalIntensity();
  bool first = true;
  if (s.ToPrinter) WritePiece(p, kPrinter, first);
  if (s.ToDisk) WritePiece(p, kDisk, first);
  if (s.ToSynth) WritePiece(p, kSynth, first);
  if (first) p.console.Write(kTerminalOnly);
}

void MainScreen::ShowLoadProgress(int section, std::int16_t count, std::int16_t position) {
  platform::Console& console = p_.console;
  console.NormalIntensity();
  console.GoTo(kCountColumn, kSectionRowBase + section);
  console.WriteInteger(count, kCountWidth);
  console.GoTo(kLengthColumn, kSectionRowBase + section);
  console.WriteInteger(position, kLengthWidth);
}

void MainScreen::ShowInputFileName() {
  platform::Console& console = p_.console;
  console.NormalIntensity();
  console.GoTo(kInputFieldColumn, kInputRow);
  WriteBlanks(p_, kInputFieldWidth);
  console.GoTo(kInputFieldColumn, kInputRow);
  console.Write(p_.settings.InputFileName.View());
}

void MainScreen::ShowDestinations() {
  p_.console.GoTo(kOutputFieldColumn, kOutputRow);
  p_.console.ClearToEndOfRow();
  WriteDestinations(p_);
}

void MainScreen::ShowMessage(std::string_view text) {
  WriteCentered(p_, kMessageRow, text);
}

void MainScreen::ShowPausedMessage(std::string_view text) {
  ShowMessage(text);
  p_.console.Delay(kMessagePauseMs);
}

void MainScreen::ShowPrompt(std::string_view text) {
  WriteCentered(p_, kMessageRow, text);
}

void MainScreen::ShowEntryPrompt(std::string_view text, int column) {
  WriteCentered(p_, kMessageRow, text);
  p_.console.GoTo(column, kMessageRow);
}

void MainScreen::ShowEndPrompt() {
  WriteCentered(p_, kEndPromptRow, kEndPrompt);
}

}  // namespace vorkel

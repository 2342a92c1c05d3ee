#include "dialogs/settings_menu.h"

#include "platform/cp437.h"
#include "platform/short_string.h"
#include "program/console_routines.h"
#include "program/program.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

// Each prompt is padded to 37 characters so that the limits line up.
constexpr std::string_view kSentenceCountPrompt = "Lausemäärä          < 1  - 5000 >  : "_cp;
constexpr std::string_view kScreenWidthPrompt = "Ruudunleveys        < 30 - 150  >  : "_cp;
constexpr std::string_view kRightMarginPrompt = "Oikea marginaali    < 1  - 25   >  : "_cp;
constexpr std::string_view kLeftMarginPrompt = "Vasen marginaali    < 1  - 25   >  : "_cp;
constexpr std::string_view kParagraphLengthPrompt = "Kappaleen pituus    < 1  - 5000 >  : "_cp;
constexpr std::string_view kStatementPercentPrompt = "Toteamuksien %määrä < 1  - 100  >  : "_cp;

static_assert(kSentenceCountPrompt.size() == 37 && kScreenWidthPrompt.size() == 37 &&
              kRightMarginPrompt.size() == 37 && kLeftMarginPrompt.size() == 37 &&
              kParagraphLengthPrompt.size() == 37 && kStatementPercentPrompt.size() == 37);

constexpr char kBell = 7;

void WriteMenuHeading(Program& p) {
  p.console.ClearScreen();
  WriteCentered(p, 2, "***  Vakioiden asetusmenu ***"_cp);
  WriteCentered(p, 3, "-----------------------------"_cp);
  p.console.NormalIntensity();
  p.console.Write("\r\n\n"_cp);
  p.console.Write("Syötä muuttujien arvot annetulla välillä."_cp);
  p.console.Write("\n\r"_cp);
  p.console.WriteLineEnd();
}

// An empty line keeps the text as it was.
void AskText(Program& p, std::string_view prompt, ShortString& text) {
  p.console.Write(prompt);
  ShortString line;
  p.console.ReadLine(line);
  if (!line.Empty()) text = line;
}

}  // namespace

std::int16_t AskSetting(Program& p, std::string_view prompt, std::int16_t low, std::int16_t high,
                        std::int16_t current) {
  p.console.Write(prompt);
  std::int16_t entry = ReadNumber(p, current);
  if (entry == 0) entry = current;
  std::int16_t result = entry;
  if (entry < low || entry > high) {
    p.console.Write(kBell);
    p.console.Write(" Virhe ! Arvoksi jää "_cp);
    p.console.WriteInteger(current);
    result = current;
  }
  p.console.WriteLineEnd();
  return result;
}

void SettingsMenu(Program& p) {
  Settings& s = p.settings;
  WriteMenuHeading(p);
  // Every result lies within its field's limits, so the narrowing stores are exact.
  s.SentenceCount = AskSetting(p, kSentenceCountPrompt, 1, 5000, s.SentenceCount);
  s.ScreenWidth =
      static_cast<std::uint8_t>(AskSetting(p, kScreenWidthPrompt, 30, 150, s.ScreenWidth));
  s.RightMargin = static_cast<std::int8_t>(AskSetting(p, kRightMarginPrompt, 1, 25, s.RightMargin));
  s.LeftMargin = static_cast<std::int8_t>(AskSetting(p, kLeftMarginPrompt, 1, 25, s.LeftMargin));
  s.ParagraphLength = AskSetting(p, kParagraphLengthPrompt, 1, 5000, s.ParagraphLength);
  s.StatementPercent =
      static_cast<std::int8_t>(AskSetting(p, kStatementPercentPrompt, 0, 100, s.StatementPercent));
  AskText(p, "Uusi otsikko "_cp, p.store.Title);
  AskText(p, "Uusi lopetus "_cp, p.store.Ending);
  s.LineWidth = DeriveLineWidth(s);
}

}  // namespace vorkel

/*
 * Asks for the numeric settings and then the two texts, one line each, and puts the answers
 * straight into the program's settings and store. SettingsMenu draws the heading, sends each
 * number through AskSetting and each text through AskText, and derives the line width at the end
 * from what was entered. The limits stand both in the prompts and in kSettingLimits, so
 * compile-time checks compare the two.
 */
#include "dialogs/settings_menu.h"

#include "program/console_routines.h"
#include "program/program.h"
#include "program/settings.h"
#include "terminal/screen.h"
#include "text/cp437.h"
#include "text/short_string.h"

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

// The sizes count code page 437 bytes, one to a character, so an "ä" counts once, just as it takes
// one column.
static_assert(kSentenceCountPrompt.size() == 37 && kScreenWidthPrompt.size() == 37 &&
              kRightMarginPrompt.size() == 37 && kLeftMarginPrompt.size() == 37 &&
              kParagraphLengthPrompt.size() == 37 && kStatementPercentPrompt.size() == 37);

// Whether the prompt's "< lowest - highest >" shows the limits. The statements' prompt has always
// shown 1 as its lowest while 0 is taken, so only its highest is checked.
constexpr bool ShowsNumber(std::string_view text, std::string_view before, int number) {
  char digits[8] = {};
  int length = 0;
  // Digits come out lowest first: 150 is stored as "051" and compared backwards below. The length
  // test lets 0 still give one digit.
  for (int rest = number; length == 0 || rest > 0; rest /= 10)
    digits[length++] = static_cast<char>('0' + rest % 10);
  const std::size_t at = text.find(before);
  if (at == std::string_view::npos) return false;
  std::size_t next = at + before.size();
  while (next < text.size() && text[next] == ' ') ++next;
  for (int n = length - 1; n >= 0; --n, ++next) {
    if (next >= text.size() || text[next] != digits[n]) return false;
  }
  // The number must end here, or a limit of 500 would pass against a prompt showing 5000.
  return next < text.size() && text[next] == ' ';
}
// In "< 30 - 150  >" the lowest is looked for behind the first "<" and the highest behind the
// first "-", so a label with a hyphen of its own would mislead the search.
constexpr bool ShowsLimits(std::string_view prompt, SettingLimits limits) {
  return ShowsNumber(prompt, "<", limits.lowest) && ShowsNumber(prompt, "-", limits.highest);
}
static_assert(ShowsLimits(kSentenceCountPrompt, kSettingLimits.SentenceCount) &&
              ShowsLimits(kScreenWidthPrompt, kSettingLimits.ScreenWidth) &&
              ShowsLimits(kRightMarginPrompt, kSettingLimits.RightMargin) &&
              ShowsLimits(kLeftMarginPrompt, kSettingLimits.LeftMargin) &&
              ShowsLimits(kParagraphLengthPrompt, kSettingLimits.ParagraphLength) &&
              ShowsNumber(kStatementPercentPrompt, "-", kSettingLimits.StatementPercent.highest));

void WriteMenuHeading(Program& p) {
  p.console.ClearScreen();
  WriteCentered(p, 2, "***  Vakioiden asetusmenu ***"_cp);
  WriteCentered(p, 3, "-----------------------------"_cp);
  p.console.NormalIntensity();
  // From heading row 3 this goes to column 1 of row 5, leaving row 4 blank; the line ends after
  // the instruction put the first prompt on row 7.
  p.console.Write("\r\n\n"_cp);
  p.console.Write("Syötä muuttujien arvot annetulla välillä."_cp);
  p.console.Write("\n\r"_cp);
  p.console.WriteLineEnd();
}

// An empty line keeps the text as it was.
void AskText(Program& p, std::string_view prompt, ShortString& text) {
  p.console.Write(prompt);
  // Read into a line of its own, since the old text must survive a bare Enter. Spaces alone count
  // as text and replace it.
  ShortString line;
  p.console.ReadLine(line);
  if (!line.Empty()) text = line;
}

}  // namespace

std::int16_t AskSetting(Program& p, std::string_view prompt, SettingLimits limits,
                        std::int16_t current) {
  p.console.Write(prompt);
  // The current value is already in the entry field, so typed digits append to it: 6 followed by
  // "10" gives 610 unless the 6 is erased first.
  std::int16_t entry = ReadNumber(p, current);
  // Erasing every digit also gives 0. Replacing it before the range check keeps the old value
  // without the bell.
  if (entry == 0) entry = current;
  std::int16_t result = entry;
  if (entry < limits.lowest || entry > limits.highest) {
    p.console.Write(platform::kBell);
    p.console.Write(" Virhe ! Arvoksi jää "_cp);
    p.console.WriteInteger(current);
    // The old value is not checked itself: a current 9000 confirmed with Enter is refused and
    // still stays 9000.
    result = current;
  }
  p.console.WriteLineEnd();
  return result;
}

void SettingsMenu(Program& p) {
  Settings& s = p.settings;
  WriteMenuHeading(p);
  // Every result lies within its field's limits, so the narrowing stores are exact.
  const NumericSettingLimits& limits = kSettingLimits;
  s.SentenceCount = AskSetting(p, kSentenceCountPrompt, limits.SentenceCount, s.SentenceCount);
  s.ScreenWidth = static_cast<std::uint8_t>(
      AskSetting(p, kScreenWidthPrompt, limits.ScreenWidth, s.ScreenWidth));
  s.RightMargin = static_cast<std::int8_t>(
      AskSetting(p, kRightMarginPrompt, limits.RightMargin, s.RightMargin));
  s.LeftMargin =
      static_cast<std::int8_t>(AskSetting(p, kLeftMarginPrompt, limits.LeftMargin, s.LeftMargin));
  s.ParagraphLength =
      AskSetting(p, kParagraphLengthPrompt, limits.ParagraphLength, s.ParagraphLength);
  s.StatementPercent = static_cast<std::int8_t>(
      AskSetting(p, kStatementPercentPrompt, limits.StatementPercent, s.StatementPercent));
  AskText(p, "Uusi otsikko "_cp, p.store.Title);
  AskText(p, "Uusi lopetus "_cp, p.store.Ending);
  // Has to follow the questions, as it depends on the screen width and right margin just stored:
  // 80 and 5 give 75.
  s.LineWidth = DeriveLineWidth(s);
}

}  // namespace vorkel

/*
 * Runs the whole settings menu on a scripted terminal, then compares the settings, the title and
 * ending, the screen rows, the beeps and the keys left over. The menu reads eight lines in a fixed
 * order, six numbers and two texts, so each script must answer all of them even when one row is of
 * interest. ValuesOf gathers the numbers into one value, which also shows when an entry has
 * changed a setting it should not touch.
 */
#include "dialogs/settings_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

// Rows 2 and 3 hold the heading and row 5 the instruction, with rows 4 and 6 blank.
constexpr int kFirstRow = 7;
constexpr int kValueColumn = 38;  // right behind the 37-column prompts
constexpr std::string_view kRefused = " Virhe ! Arvoksi jää "_cp;
constexpr char kPromptInitials[] = "LROVKTUU";  // rows 7 to 14

// The numbers of the menu's six rows and the derived LineWidth, for comparing whole settings.
struct Values {
  // Plain ints, whatever the width of the setting, so the expected values can be written as bare
  // numbers.
  int sentence_count, screen_width, right_margin, left_margin, paragraph_length, statement_percent,
      line_width;
  friend bool operator==(const Values&, const Values&) = default;
};

// The order must follow the fields of Values; as all of them are int, two swapped entries would
// still compile.
Values ValuesOf(const Settings& s) {
  return {s.SentenceCount,   s.ScreenWidth,      s.RightMargin, s.LeftMargin,
          s.ParagraphLength, s.StatementPercent, s.LineWidth};
}

// GoogleTest finds this by its name and argument type and prints the numbers in field order when a
// comparison fails.
void PrintTo(const Values& v, std::ostream* os) {
  *os << v.sentence_count << ' ' << v.screen_width << ' ' << v.right_margin << ' ' << v.left_margin
      << ' ' << v.paragraph_length << ' ' << v.statement_percent << ' ' << v.line_width;
}

// Keys for the whole menu: the given keys on one numeric row, Enter on every other row.
std::string KeysForRow(int row, const std::string& keys) {
  // The given keys need their own "\r" to end the row. A row outside 7 to 12, such as 0, gives
  // Enter on all six.
  std::string script;
  for (int r = kFirstRow; r < kFirstRow + 6; ++r) script += r == row ? keys : "\r";
  // The last two Enters leave the title and the ending as they were.
  return script + "\r\r";
}

// The text may be at most 80 characters long, as the count of spaces is unsigned.
std::string Padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

TEST(SettingsMenuTest, EnterEverywhereChangesOnlyLineWidth) {
  auto t = MakeTestProgram();
  t->p.settings.LineWidth = 1;  // stale: the menu derives it again
  t->p.store.Title.Assign("Otsikko");
  t->p.store.Ending.Assign("Loppu");
  // The extra "x" must be left unread, which shows that the menu takes exactly eight lines.
  t->terminal.Type(KeysForRow(0, "") + "x");
  SettingsMenu(t->p);

  // The line width comes from 80 - 5 = 75, replacing the stale 1.
  EXPECT_EQ(ValuesOf(t->p.settings), (Values{6, 80, 5, 3, 6, 12, 75}));
  EXPECT_EQ(t->p.store.Title, "Otsikko");
  EXPECT_EQ(t->p.store.Ending, "Loppu");
  EXPECT_EQ(t->terminal.KeysLeft(), 1);
  EXPECT_EQ(t->terminal.Beeps(), 0);

  const platform::Screen& s = t->screen();
  EXPECT_EQ(s.RowText(2), Padded(std::string(25, ' ') + "***  Vakioiden asetusmenu ***"));
  EXPECT_EQ(s.RowText(3), Padded(std::string(25, ' ') + std::string(29, '-')));
  // The 29-character heading starts behind 25 spaces, so it covers columns 26 to 54; the two
  // checks take its first and last column.
  EXPECT_TRUE(s.At(26, 2).high);
  EXPECT_TRUE(s.At(54, 3).high);
  EXPECT_EQ(s.RowText(4), Padded(""));
  EXPECT_EQ(s.RowText(5), Padded(std::string("Syötä muuttujien arvot annetulla välillä."_cp)));
  EXPECT_FALSE(s.At(1, 5).high);
  EXPECT_EQ(s.RowText(6), Padded(""));
  const std::string_view rows[] = {
      "Lausemäärä          < 1  - 5000 >  : 6"_cp,
      "Ruudunleveys        < 30 - 150  >  : 80"_cp,
      "Oikea marginaali    < 1  - 25   >  : 5"_cp,
      "Vasen marginaali    < 1  - 25   >  : 3"_cp,
      "Kappaleen pituus    < 1  - 5000 >  : 6"_cp,
      "Toteamuksien %määrä < 1  - 100  >  : 12"_cp,
      "Uusi otsikko ",
      "Uusi lopetus ",
  };
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(s.RowText(kFirstRow + i), Padded(std::string(rows[i]))) << "row " << kFirstRow + i;
  EXPECT_FALSE(s.At(1, 7).high);
  EXPECT_EQ(s.Column(), 1);
  // Eight prompts from row 7 on end with the cursor on row 15.
  EXPECT_EQ(s.Row(), 15);
}

// Each case edits the value already standing in the field, so replacing 80 takes two backspaces
// before the new digits.
TEST(SettingsMenuTest, EntriesTakenOrRefused) {
  const std::string refused(kRefused);
  struct Case {
    const char* name;
    // Set directly and not through the menu, so it can lie outside the limits.
    std::int16_t sentence_count;  // the current value, as the command line may set it
    std::string keys;
    int row;
    std::string shown;  // from column 38 of the row
    Values after;
  };
  // On refusal the typed digits stay on the row, followed by the message and the value kept. 40000
  // wraps in 16 bits to -25536 and so falls below the lowest limit. In the last case margins of 25
  // and 25 are taken with a screen width of 30, since no setting is checked against another; the
  // line width becomes 30 - 25 = 5.
  const Case cases[] = {
      {"digits append to the shown value",
       6,
       KeysForRow(7, "10\r"),
       7,
       "610",
       {610, 80, 5, 3, 6, 12, 75}},
      {"erased first", 6, KeysForRow(7, "\b10\r"), 7, "10", {10, 80, 5, 3, 6, 12, 75}},
      {"below the limit",
       6,
       KeysForRow(8, "\b\b29\r"),
       8,
       "29" + refused + "80",
       {6, 80, 5, 3, 6, 12, 75}},
      {"a zero typed behind the value",
       6,
       KeysForRow(8, "0\r"),
       8,
       "800" + refused + "80",
       {6, 80, 5, 3, 6, 12, 75}},
      {"upper limit taken", 6, KeysForRow(8, "\b\b150\r"), 8, "150", {6, 150, 5, 3, 6, 12, 145}},
      {"margin above its limit",
       6,
       KeysForRow(9, "\b26\r"),
       9,
       "26" + refused + "5",
       {6, 80, 5, 3, 6, 12, 75}},
      {"left margin at its limit",
       6,
       KeysForRow(10, "\b25\r"),
       10,
       "25",
       {6, 80, 5, 25, 6, 12, 75}},
      {"every digit erased keeps the value",
       6,
       KeysForRow(11, "\b\r"),
       11,
       "",
       {6, 80, 5, 3, 6, 12, 75}},
      {"percent not settable to 0", 6, KeysForRow(12, "\b\b\r"), 12, "", {6, 80, 5, 3, 6, 12, 75}},
      {"percent 100", 6, KeysForRow(12, "\b\b100\r"), 12, "100", {6, 80, 5, 3, 6, 100, 75}},
      {"wrapped past 32767",
       6,
       KeysForRow(7, "\b40000\r"),
       7,
       "40000" + refused + "6",
       {6, 80, 5, 3, 6, 12, 75}},
      {"current value above the limit",
       9000,
       KeysForRow(7, "\r"),
       7,
       "9000" + refused + "9000",
       {9000, 80, 5, 3, 6, 12, 75}},
      {"negative current value cannot be erased",
       -5,
       KeysForRow(7, "\b\b\r"),
       7,
       "-5" + refused + "-5",
       {-5, 80, 5, 3, 6, 12, 75}},
      {"limits tested each on its own",
       6,
       "\r\b\b30\r\b25\r\b25\r\r\r\r\r",
       8,
       "30",
       {6, 30, 25, 25, 6, 12, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = MakeTestProgram();
    t->p.settings.SentenceCount = c.sentence_count;
    t->terminal.Type(c.keys);
    SettingsMenu(t->p);
    EXPECT_EQ(ValuesOf(t->p.settings), c.after);
    // Columns 38 to 80 are 43 characters, so this also proves that nothing else stands behind the
    // value.
    EXPECT_EQ(t->screen().RowText(c.row, kValueColumn, 80),
              c.shown + std::string(43 - c.shown.size(), ' '));
    // One bell for a refusal, none for a value that was taken or kept through 0.
    EXPECT_EQ(t->terminal.Beeps(), c.shown.find(refused) == std::string::npos ? 0 : 1);
    EXPECT_EQ(t->terminal.KeysLeft(), 0);
    // The row was ended: the next prompt stands on the next row.
    EXPECT_EQ(t->screen().At(1, c.row + 1).ch, kPromptInitials[c.row + 1 - kFirstRow]);
  }
}

TEST(SettingsMenuTest, TitleAndEndingReplacedByAnyLineButAnEmptyOne) {
  struct Case {
    const char* title_keys;
    const char* ending_keys;
    const char* title;
    const char* ending;
  };
  // Three spaces make a title, while "x" erased again leaves an empty line, which keeps the old
  // ending.
  const Case cases[] = {
      {"   \r", "\r", "   ", "Loppu"},
      {"\r", "Hyv\x84 loppu\r", "Otsikko", "Hyv\x84 loppu"},
      {"Uusi\r", "x\b\r", "Uusi", "Loppu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title_keys);
    auto t = MakeTestProgram();
    t->p.store.Title.Assign("Otsikko");
    t->p.store.Ending.Assign("Loppu");
    // Six Enters pass the numeric rows, so the next keys reach the title and then the ending.
    t->terminal.Type(std::string(6, '\r') + c.title_keys + c.ending_keys);
    SettingsMenu(t->p);
    EXPECT_EQ(t->p.store.Title, c.title);
    EXPECT_EQ(t->p.store.Ending, c.ending);
    EXPECT_EQ(t->terminal.KeysLeft(), 0);
  }
}

}  // namespace
}  // namespace vorkel

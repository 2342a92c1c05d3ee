#include "shell/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/file_names_dialog.h"
#include "testing/screen_texts.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

// The _cp texts take one byte per screen column, so their sizes can be used as column counts:
// kInput is 11 long and starts at column 47, which puts the file name at column 58.
constexpr std::string_view kTerminal = "Pääte    : IBM PC"_cp;
constexpr std::string_view kInput = "Syöttö   : "_cp;
constexpr std::string_view kHelp = ": Ohjeet näyttöön"_cp;
constexpr std::string_view kStatus = "JÄRJESTELMÄN STATUS :"_cp;
constexpr std::string_view kFiles = ": Määrittele tiedostot"_cp;
constexpr std::string_view kOutputs = ": Määrittele tulostukset"_cp;
constexpr std::string_view kModules = " modulia yhteensä "_cp;
constexpr std::string_view kTerminalOnly = "Pääte"_cp;

// A row of 80 columns with the given texts placed at their columns.
std::string Row(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string row(80, ' ');
  // Columns count from 1 and string positions from 0. Each text replaces as many blanks as it is
  // long, so the row stays at 80 only while every text ends by column 80.
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  return row;
}

std::string Statistics(int section, int modules, int bytes) {
  // With numbers that fit their cells the text is 4 + 2 + 18 + 4 + 6 = 34 characters, columns 42
  // to 75 of a row. kModules is copied into a std::string because %s needs a terminating null,
  // which a string_view does not promise.
  char text[64];
  std::snprintf(text, sizeof text, "T%d: %2d%s%4d tavua", section, modules,
                std::string(kModules).c_str(), bytes);
  return text;
}

TEST(DrawMainScreenTest, EveryTextAtItsRowAndColumn) {
  auto t = MakeTestProgram();
  t->p.settings.InputFileName.Assign("Tarvakki.Fzk");
  t->console.HighIntensity();
  t->console.Write("old screen");
  DrawMainScreen(t->p);
  const auto& s = t->screen();
  const std::string zero[] = {Statistics(1, 0, 0), Statistics(2, 0, 0), Statistics(3, 0, 0),
                              Statistics(4, 0, 0)};
  EXPECT_EQ(zero[0].substr(0, 9), "T1:  0 mo");  // a count of 0 as " 0", a byte count as "   0"
  const struct {
    int row;
    std::string text;
  } rows[] = {
      {8, Row({})},
      {9, Row({{25, screen_texts::kHeading}})},
      {10, Row({})},
      {11, Row({{2, "Vorkel-projekti"}, {47, kTerminal}})},
      {12, Row({{2, "Suomenkielinen tekstigeneraattori"}, {47, kInput}, {58, "Tarvakki.Fzk"}})},
      {13, Row({{2, "Vapaa ohjelmisto, MIT-lisenssi"}, {47, "Tulostus : "}, {58, kTerminalOnly}})},
      {14, Row({})},
      {15, Row({{2, "?"}, {3, kHelp}, {47, kStatus}})},
      {16, Row({{2, "M"}, {3, ": Aseta muuttujat"}})},
      {17, Row({{2, "F"}, {3, kFiles}, {42, zero[0]}})},
      {18, Row({{2, "T"}, {3, kOutputs}, {42, zero[1]}})},
      {19, Row({{2, "O"}, {3, ": Kirjoitinohjaus"}, {42, zero[2]}})},
      {20, Row({{2, "X"}, {3, ": Poistu ohjelmasta"}, {42, zero[3]}})},
      {21, Row({})},
      {22, Row({})},
      {23, Row({})},
  };
  for (const auto& r : rows) EXPECT_EQ(s.RowText(r.row), r.text) << "row " << r.row;
  for (int row = 1; row <= 7; ++row) {
    EXPECT_EQ(s.RowText(row, 1, 14), std::string(14, ' ')) << row;
    for (int column = 15; column <= 66; column += 2) {  // doubled: columns 15..66 in pairs
      EXPECT_EQ(s.At(column, row).ch, s.At(column + 1, row).ch) << column << "," << row;
    }
    EXPECT_EQ(s.RowText(row, 67, 80), std::string(14, ' ')) << row;
  }
  // High intensity: the heading and the menu keys (with their blanks); nothing else.
  const struct {
    int column;
    int row;
    bool high;
  } cells[] = {{25, 9, true},   {56, 9, true},   {57, 9, true},   {1, 15, true},  {2, 15, true},
               {3, 15, false},  {2, 20, true},   {3, 20, false},  {1, 21, true},  {2, 21, true},
               {47, 11, false}, {58, 12, false}, {42, 17, false}, {15, 1, false}, {2, 11, false}};
  bool first_used = false;
  bool last_used = false;
  for (int row = 1; row <= 7; ++row) {
    first_used |= s.At(15, row).ch != ' ';
    last_used |= s.At(66, row).ch != ' ';
  }
  EXPECT_TRUE(first_used && last_used);
  for (const auto& c : cells) {
    EXPECT_EQ(s.At(c.column, c.row).high, c.high) << c.column << "," << c.row;
  }
  EXPECT_EQ(s.Column(), 3);
  EXPECT_EQ(s.Row(), 21);
  EXPECT_TRUE(s.High());
}

TEST(DrawMainScreenTest, TheBannerSpellsTheNameInItsOwnLetters) {
  auto t = MakeTestProgram();
  // Only the centring follows ScreenWidth; the screen behind it still has 80 columns, so the cells
  // right of the banner can be checked up to column 80.
  t->p.settings.ScreenWidth = 40;  // single width: (40 - 26) / 2 = 7 blanks, columns 8..33
  DrawMainScreen(t->p);
  std::vector<std::string> banner;
  for (int row = 1; row <= 7; ++row) {
    EXPECT_EQ(t->screen().RowText(row, 1, 7), std::string(7, ' '));
    EXPECT_EQ(t->screen().RowText(row, 34, 80), std::string(47, ' '));
    banner.push_back(t->screen().RowText(row, 8, 33));
  }
  // Split at the columns that are blank in every row: six letters, one blank column apart.
  std::string letters;
  int width = 0;
  // Each column is read down all seven rows. The first character found there is the column's
  // letter, and a column with none ends the current letter with a '|'.
  for (int column = 0; column < 26; ++column) {
    char seen = ' ';
    for (const auto& row : banner) {
      if (row[column] == ' ') continue;
      if (seen == ' ') seen = row[column];
      EXPECT_EQ(row[column], seen) << "a letter drawn with two capitals, column " << column;
    }
    if (seen == ' ') {
      // A blank column may neither come first nor follow another one, which rules out a left
      // margin and double gaps.
      EXPECT_TRUE(!letters.empty() && letters.back() != '|')
          << "one blank column apart: " << column;
      letters += '|';
      continue;
    }
    ++width;
    // A letter is added only at the start of its group; the group's further columns must repeat
    // it.
    if (letters.empty() || letters.back() == '|') letters += seen;
    EXPECT_EQ(letters.back(), seen) << column;
  }
  EXPECT_EQ(letters, "V|O|R|K|E|L");
  // 26 columns less the five separators; the letters are 5, 3, 4, 3, 3 and 3 columns wide.
  EXPECT_EQ(width, 21);
  // Centred on ScreenWidth too: (40 - 32) / 2 blanks before the heading.
  EXPECT_EQ(t->screen().RowText(9, 1, 8), "    - Te");
}

TEST(DrawMainScreenTest, AWideScreenWidthWrapsTheDoubledBanner) {
  auto t = MakeTestProgram();
  t->p.settings.ScreenWidth = 120;  // 34 blanks and 52 columns: 46 on the row, 6 on the next
  DrawMainScreen(t->p);
  const auto& s = t->screen();
  EXPECT_EQ(s.RowText(1, 1, 34), std::string(34, ' '));
  EXPECT_EQ(s.At(35, 1).ch, 'V');
  EXPECT_EQ(s.RowText(2, 7, 80), std::string(74, ' '));
  EXPECT_EQ(s.RowText(3, 1, 34), std::string(34, ' '));
  EXPECT_EQ(s.At(35, 3).ch, 'V');
  EXPECT_EQ(s.RowText(9, 45, 76), screen_texts::kHeading);  // over the banner
  EXPECT_EQ(s.RowText(11, 47, 63), kTerminal);
  // Row 14 keeps the rest of the last banner row: only an empty row is written over it.
  EXPECT_NE(s.RowText(14, 1, 6), std::string(6, ' '));
  EXPECT_EQ(s.RowText(14, 7, 80), std::string(74, ' '));
}

TEST(DrawMainScreenTest, ANumberWiderThanItsCellMovesTheRowRight) {
  auto t = MakeTestProgram();
  // The cell widths of 2 and 4 are minimums, so no digit is cut off. Section 2 grows by one column
  // for each number, from 34 to 36 characters, and leaves 3 blanks up to column 80; section 3
  // grows only by its length and leaves 4.
  t->p.store.ModuleCount[2] = 100;
  t->p.store.SectionLength[2] = 12345;
  t->p.store.ModuleCount[3] = 7;
  t->p.store.SectionLength[3] = 10000;
  DrawMainScreen(t->p);
  EXPECT_EQ(t->screen().RowText(18, 42, 80), "T2: 100" + std::string(kModules) + "12345 tavua   ");
  EXPECT_EQ(t->screen().RowText(19, 42, 80), "T3:  7" + std::string(kModules) + "10000 tavua    ");
}

TEST(WriteDestinationsTest, TheSixCombinations) {
  // A shown text may have at most 23 characters, the columns from 58 to 80, because the padding is
  // computed as 23 - c.shown.size() in unsigned arithmetic and would wrap below zero. The longest
  // here has 20.
  const struct {
    bool printer, disk, synth;
    std::string_view shown;
  } cases[] = {
      {false, false, false, kTerminalOnly},  {true, false, false, "Kirjoitin"},
      {false, true, false, "Levy"},          {false, false, true, "Syntetisaattori"},
      {true, true, false, "Kirjoitin,Levy"}, {false, true, true, "Levy,Syntetisaattori"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    auto t = MakeTestProgram();
    t->p.settings.ToPrinter = c.printer;
    t->p.settings.ToDisk = c.disk;
    t->p.settings.ToSynth = c.synth;
    DrawMainScreen(t->p);
    EXPECT_EQ(t->screen().RowText(13, 58, 80),
              std::string(c.shown) + std::string(23 - c.shown.size(), ' '));
    // Called in place, it writes at the cursor in normal intensity and clears nothing.
    t->console.GoTo(58, 13);
    // The marks stand in for old text: those behind the new text must survive, since clearing the
    // row is left to ShowDestinations.
    t->console.Write(std::string(23, '#'));
    t->console.GoTo(58, 13);
    t->console.HighIntensity();
    WriteDestinations(t->p);
    EXPECT_EQ(t->screen().RowText(13, 58, 80),
              std::string(c.shown) + std::string(23 - c.shown.size(), '#'));
    EXPECT_FALSE(t->screen().At(58, 13).high);
    EXPECT_EQ(t->screen().Column(), 58 + static_cast<int>(c.shown.size()));
  }
}

// A row's characters and, as "+" and ".", their intensities.
std::string Cells(const platform::Screen& screen, int row) {
  // Text and intensity go into one string, so a single comparison covers both and a failure prints
  // the whole row.
  std::string cells = screen.RowText(row) + "|";
  for (int column = 1; column <= 80; ++column) cells += screen.At(column, row).high ? '+' : '.';
  return cells;
}

// Each field the rooms below report is written where DrawMainScreen puts it: a screen drawn with
// the old values and then told the change shows, row for row, what a screen drawn with the new
// values shows.
TEST(MainScreenTest, EveryFieldLandsWhereTheDrawnScreenHasIt) {
  // before sets the old values and change the new ones; tell reports the change to the sink. A new
  // case needs all three, and row is the screen row of its field.
  struct Case {
    const char* what;
    int row;
    void (*before)(Program& p);
    void (*change)(Program& p);
    void (*tell)(MainScreenSink& sink);
  };
  // The first two cases go from 14 characters to 7 and to 4, so a field that was not blanked first
  // would keep a tail. For the progress cases the numbers given to tell must equal those stored by
  // change: ShowLoadProgress writes its arguments, while drawing reads the store.
  const Case cases[] = {
      {"a shorter input name", 12,
       [](Program& p) { p.settings.InputFileName.Assign("Pitk\x84_nimi.Fzk"); },
       [](Program& p) { p.settings.InputFileName.Assign("Oma.fzk"); },
       [](MainScreenSink& sink) { sink.ShowInputFileName(); }},
      {"fewer outputs", 13, [](Program& p) { p.settings.ToPrinter = p.settings.ToDisk = true; },
       [](Program& p) { p.settings.ToPrinter = false; },
       [](MainScreenSink& sink) { sink.ShowDestinations(); }},
      {"the screen only", 13, [](Program& p) { p.settings.ToDisk = true; },
       [](Program& p) { p.settings.ToDisk = false; },
       [](MainScreenSink& sink) { sink.ShowDestinations(); }},
      {"section 1's progress", 17, [](Program&) {},
       [](Program& p) { p.store.ModuleCount[1] = 37, p.store.SectionLength[1] = 1234; },
       [](MainScreenSink& sink) { sink.ShowLoadProgress(1, 37, 1234); }},
      {"section 4's progress", 20, [](Program&) {},
       [](Program& p) { p.store.ModuleCount[4] = 5, p.store.SectionLength[4] = 77; },
       [](MainScreenSink& sink) { sink.ShowLoadProgress(4, 5, 77); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto told = MakeTestProgram();
    MainScreen main_screen(told->p);
    c.before(told->p);
    DrawMainScreen(told->p);
    c.change(told->p);
    told->console.HighIntensity();  // the field is written in normal intensity all the same
    c.tell(main_screen);

    auto drawn = MakeTestProgram();
    c.before(drawn->p);
    c.change(drawn->p);
    DrawMainScreen(drawn->p);
    // Comparing all 25 rows also shows that the report touched nothing outside its field.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(Cells(told->screen(), row), Cells(drawn->screen(), row)) << "row " << row;
    }
    // The cursor is not part of Cells: in place it stays on the field's row, whereas a full
    // drawing ends on row 21.
    EXPECT_EQ(told->screen().Row(), c.row);
  }
}

constexpr std::string_view kRefusal = "Virheellinen syöttötiedosto, rivi 10: tyhjä moduuli"_cp;
constexpr std::string_view kAskInput = "Anna uusi syöttötiedosto"_cp;
constexpr std::string_view kSameFile = "Tulostustiedosto ei voi olla lausetiedosto";

// What the rooms below tell or ask, centred in high intensity over what the row held: messages
// and prompts on the message row, the end of a run's prompt on row 24. The cursor waits behind
// the text, or in the entry's column; a paused message stays its while first.
TEST(MainScreenTest, MessagesAndPromptsLandOnTheirRow) {
  struct Case {
    const char* what;
    void (*tell)(MainScreenSink& sink);
    std::string_view text;
    int row;
    int cursor_column;  // 0: behind the text and its blank
    int pause_ms;
  };
  const Case cases[] = {
      {"a message", [](MainScreenSink& s) { s.ShowMessage(kRefusal); }, kRefusal, 23, 0, 0},
      {"a paused message", [](MainScreenSink& s) { s.ShowPausedMessage(kSameFile); }, kSameFile, 23,
       0, 1200},
      {"a prompt", [](MainScreenSink& s) { s.ShowPrompt(screen_texts::kOutputPrompt); },
       screen_texts::kOutputPrompt, 23, 0, 0},
      {"an entry prompt", [](MainScreenSink& s) { s.ShowEntryPrompt(kAskInput, 55); }, kAskInput,
       23, 55, 0},
      {"the end prompt", [](MainScreenSink& s) { s.ShowEndPrompt(); }, screen_texts::kEndPrompt, 24,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = MakeTestProgram();
    MainScreen main_screen(t->p);
    DrawMainScreen(t->p);
    for (int row : {23, 24}) {
      t->console.GoTo(1, row);
      t->console.Write(std::string(79, 'x'));
    }
    t->console.NormalIntensity();
    c.tell(main_screen);
    const std::string text(c.text);
    const int indent = (80 - static_cast<int>(text.size())) / 2;
    EXPECT_EQ(t->screen().RowText(c.row),
              std::string(indent, ' ') + text + std::string(80 - indent - text.size(), ' '));
    EXPECT_TRUE(t->screen().At(indent + 1, c.row).high);
    EXPECT_EQ(t->screen().RowText(47 - c.row, 1, 79), std::string(79, 'x')) << "the other row";
    EXPECT_EQ(t->screen().Row(), c.row);
    EXPECT_EQ(t->screen().Column(),
              c.cursor_column != 0 ? c.cursor_column : indent + static_cast<int>(text.size()) + 2);
    EXPECT_EQ(t->clock.ElapsedMs(), c.pause_ms);
  }
}

// The file names dialog asks through the main screen: each name is typed behind its prompt, at
// column 55 for the phrase file and 56 for the disk file.
TEST(MainScreenTest, TheFileNamesAreTypedWhereTheMainScreenAsks) {
  auto t = MakeTestProgram();
  MainScreen main_screen(t->p);
  t->p.MainScreen = &main_screen;
  t->terminal.Type("abc");
  EXPECT_THROW(FileNamesDialog(t->p), platform::KeysExhausted);
  EXPECT_EQ(t->screen().RowText(23, 29, 57), std::string("Anna uusi syöttötiedosto"_cp) + "  abc");

  t = MakeTestProgram();
  MainScreen other_screen(t->p);
  t->p.MainScreen = &other_screen;
  t->terminal.Type("\rxyz");
  EXPECT_THROW(FileNamesDialog(t->p), platform::KeysExhausted);
  EXPECT_EQ(t->screen().RowText(23, 27, 58), std::string("Anna tulostustiedoston nimi") + "  xyz");
  EXPECT_TRUE(t->screen().At(27, 23).high);
}

}  // namespace
}  // namespace vorkel

/*
 * Checks the screen through its public calls: text is written or the cursor moved, then row text,
 * cells, cursor, bells and version are read back. Each test, and each row of a case table, starts
 * with a fresh Screen, so cursor, bell count and intensity never carry over.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace vorkel::platform {
namespace {

TEST(Screen, WritingInColumn80MovesToTheNextRow) {
  Screen screen;
  screen.GoTo(79, 1);
  screen.Write("ab");
  EXPECT_EQ(screen.RowText(1, 79, 80), "ab");
  EXPECT_EQ(screen.Column(), 1);
  EXPECT_EQ(screen.Row(), 2);
}

TEST(Screen, LineFeedOnTheLastRowScrolls) {
  Screen screen;
  screen.Write("top");
  screen.GoTo(1, 25);
  screen.Write("bottom\n");
  // The scroll pushed "top" off the screen, and "bottom" went from row 25 to row 24.
  EXPECT_EQ(screen.RowText(1, 1, 3), "   ");
  EXPECT_EQ(screen.RowText(24, 1, 6), "bottom");
  EXPECT_EQ(screen.Row(), 25);
  // Six letters from column 1 leave the cursor in column 7; a line feed keeps the column.
  EXPECT_EQ(screen.Column(), 7);
}

TEST(Screen, ControlCharacters) {
  struct Case {
    const char* text;
    int column;
    int row;
    int bells;
  };
  // A backspace in column 1 stays there, and a bell moves nothing but is counted.
  const Case cases[] = {
      {"\b", 1, 1, 0}, {"ab\b", 2, 1, 0}, {"ab\r", 1, 1, 0}, {"ab\n", 3, 2, 0}, {"a\a", 2, 1, 1},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.Write(c.text);
    EXPECT_EQ(screen.Column(), c.column) << c.text;
    EXPECT_EQ(screen.Row(), c.row) << c.text;
    EXPECT_EQ(screen.TakeBells(), c.bells) << c.text;
  }
}

TEST(Screen, IntegersAreRightAlignedInTheirWidth) {
  Screen screen;
  screen.WriteInteger(0, 4);
  screen.WriteInteger(-12, 2);
  screen.WriteInteger(12345, 4);
  // The widths give "   0" (padded to 4), "-12" (three characters despite width 2) and "12345"
  // (five despite width 4), twelve columns together.
  EXPECT_EQ(screen.RowText(1, 1, 12), "   0-1212345");
}

// The terminal skips presenting a screen whose version it has shown, so every visible change
// must move the version on.
TEST(Screen, EveryVisibleChangeMovesTheVersionOn) {
  struct Case {
    const char* what;
    void (*change)(Screen&);
  };
  const Case cases[] = {
      {"character", [](Screen& s) { s.Write('a'); }},
      {"line feed on the last row", [](Screen& s) { s.GoTo(1, 25), s.Write('\n'); }},
      {"carriage return", [](Screen& s) { s.Write('\r'); }},
      {"backspace", [](Screen& s) { s.Write('\b'); }},
      {"integer", [](Screen& s) { s.WriteInteger(7, 3); }},
      {"clear", [](Screen& s) { s.Clear(); }},
      {"clear to end of row", [](Screen& s) { s.ClearToEndOfRow(); }},
      {"cursor move", [](Screen& s) { s.GoTo(3, 4); }},
  };
  for (const Case& c : cases) {
    Screen screen;
    // Starting away from the corner, with the cursor at column 13 of row 5 after the text, gives
    // carriage return, backspace and clear something to change.
    screen.GoTo(10, 5);
    screen.Write("xyz");
    const auto before = screen.Version();
    c.change(screen);
    EXPECT_NE(screen.Version(), before) << c.what;
  }
}

TEST(Screen, CellsKeepTheIntensityTheyWereWrittenIn) {
  Screen screen;
  screen.Write('a');
  screen.HighIntensity();
  screen.Write("bc");
  screen.NormalIntensity();
  screen.Write('d');
  EXPECT_EQ(screen.At(1, 1), (Cell{'a', false}));
  EXPECT_EQ(screen.At(2, 1), (Cell{'b', true}));
  EXPECT_EQ(screen.At(3, 1), (Cell{'c', true}));
  EXPECT_EQ(screen.At(4, 1), (Cell{'d', false}));

  screen.GoTo(3, 1);
  screen.ClearToEndOfRow();
  EXPECT_EQ(screen.RowText(1, 1, 4), "ab  ");
  // A cleared cell equals a default one, so the high intensity of the old 'c' is gone too, not
  // just its letter.
  EXPECT_EQ(screen.At(3, 1), Cell{});
  EXPECT_EQ(screen.Column(), 3);
}

}  // namespace
}  // namespace vorkel::platform

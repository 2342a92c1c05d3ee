/*
 * Checks the screen model through its public calls: each test writes to a fresh Screen and reads
 * back rows, cells, the cursor, the bell count or the version. The cases centre on wrapping,
 * scrolling, and control bytes met in the middle of a run of glyphs.
 */
#include "terminal/screen.h"

#include <gtest/gtest.h>

#include <string>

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
  // The line feed keeps the column, so the cursor ends in column 7, just behind the six letters.
  screen.Write("bottom\n");
  EXPECT_EQ(screen.RowText(1, 1, 3), "   ");
  EXPECT_EQ(screen.RowText(24, 1, 6), "bottom");
  EXPECT_EQ(screen.Row(), 25);
  EXPECT_EQ(screen.Column(), 7);
}

TEST(Screen, ScrolledRowsKeepTheirOrderAndClearingStartsAfresh) {
  Screen screen;
  for (int line = 1; line <= 40; ++line) {
    screen.Write("r" + std::to_string(line) + "\r\n");
  }
  // Of the 40 line ends, 24 bring the cursor down to row 25 and 16 scroll, so row 1 shows r17 and
  // row 24 shows r40.
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(screen.RowText(row, 1, 3), "r" + std::to_string(row + 16)) << row;
  }
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  // A text longer than a row goes on at column 1 of the next, scrolling again at the bottom.
  screen.Write(std::string(100, 'x'));
  // The first 80 fill row 25 and the wrap scrolls them up to row 24; the other 20 start the new
  // row 25, and r40 moves up to row 23.
  EXPECT_EQ(screen.RowText(24), std::string(80, 'x'));
  EXPECT_EQ(screen.RowText(25, 1, 21), std::string(20, 'x') + " ");
  EXPECT_EQ(screen.RowText(23, 1, 3), "r40");
  // The 17 scrolls so far have left the ring turned, so this also checks that rows are found
  // rightly after a reset.
  screen.Clear();
  screen.Write("top");
  EXPECT_EQ(screen.RowText(1, 1, 4), "top ");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(screen.RowText(row), std::string(80, ' '));
}

TEST(Screen, ControlBytesInsideLongTextsStillAct) {
  Screen screen;
  // The backspace returns to column 13, where Z replaces y. The bell takes no column, so the
  // digits fill columns 14 to 23, and the line feed leaves the exclamation mark in column 24 of
  // row 3.
  screen.Write("abcdefghijkl\r\nmnopqrstuvwxy\bZ\a0123456789\n!");
  EXPECT_EQ(screen.RowText(1, 1, 13), "abcdefghijkl ");
  EXPECT_EQ(screen.RowText(2, 1, 24), "mnopqrstuvwxZ0123456789 ");
  EXPECT_EQ(screen.RowText(3, 1, 24), std::string(23, ' ') + "!");
  EXPECT_EQ(screen.TakeBells(), 1);
}

TEST(Screen, ControlCharacters) {
  struct Case {
    const char* text;
    int column;
    int row;
    int bells;
  };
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
  // A number wider than its width is written whole: the three take 4, 3 and 5 columns.
  screen.WriteInteger(12345, 4);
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
    // Starting away from column 1 gives the carriage return and the backspace room to move the
    // cursor.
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
  // Clears from the cursor's own column on, without moving the cursor.
  screen.ClearToEndOfRow();
  EXPECT_EQ(screen.RowText(1, 1, 4), "ab  ");
  EXPECT_EQ(screen.At(3, 1), Cell{});
  EXPECT_EQ(screen.Column(), 3);
}

}  // namespace
}  // namespace vorkel::platform

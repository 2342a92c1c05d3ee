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
  EXPECT_EQ(screen.RowText(1, 1, 3), "   ");
  EXPECT_EQ(screen.RowText(24, 1, 6), "bottom");
  EXPECT_EQ(screen.Row(), 25);
  EXPECT_EQ(screen.Column(), 7);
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
  screen.WriteInteger(12345, 4);
  EXPECT_EQ(screen.RowText(1, 1, 12), "   0-1212345");
}

}  // namespace
}  // namespace vorkel::platform

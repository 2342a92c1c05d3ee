#include "terminal/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "terminal/scripted_terminal.h"

namespace vorkel::platform {
namespace {

struct Keyboard {
  ScriptedTerminal terminal;
  FakeClock clock;
  Console console{terminal, clock};
};

constexpr int kLeftArrow = 0x4B;  // 'K' as a byte: it must never arrive as a typed letter

TEST(Console, ExtendedKeyArrivesAsZeroThenItsScanCode) {
  Keyboard k;
  k.terminal.TypeExtended(kLeftArrow);
  k.terminal.Type("a");
  EXPECT_EQ(k.console.ReadKey(), 0);
  EXPECT_TRUE(k.console.KeyPressed());  // the scan code is waiting
  EXPECT_EQ(k.console.ReadKey(), kLeftArrow);
  EXPECT_EQ(k.console.ReadKey(), 'a');
  EXPECT_FALSE(k.console.KeyPressed());
}

TEST(Console, KeyPressedLeavesTheKeyToBeRead) {
  Keyboard k;
  EXPECT_FALSE(k.console.KeyPressed());
  k.terminal.Type("\x84");
  EXPECT_TRUE(k.console.KeyPressed());
  EXPECT_TRUE(k.console.KeyPressed());
  EXPECT_EQ(k.terminal.KeysLeft(), 1);
  EXPECT_EQ(k.console.ReadKey(), 0x84);  // a code page 437 letter comes back unsigned
}

TEST(Console, BellsWrittenSoundWhenTheProgramWaitsForAKey) {
  Keyboard k;
  k.terminal.Type("x");
  k.console.Write("\a\a");
  EXPECT_EQ(k.terminal.Beeps(), 0);
  k.console.ReadKey();
  EXPECT_EQ(k.terminal.Beeps(), 2);
  EXPECT_EQ(k.console.Display().RowText(1, 1, 2), "  ");  // a bell takes no cell
}

// Line input after a five-column prompt on row 3.
TEST(Console, ReadLineEditsAndEchoes) {
  struct Case {
    const char* name;
    std::string keys;
    int max_length;
    std::string line;
    std::string shown;  // row 3 from column 1, then blanks
  };
  const std::string full(255, 'x');
  const Case cases[] = {
      {"plain", "abc\r", 255, "abc", "Nimi abc"},
      {"enter at once", "\r", 255, "", "Nimi "},
      {"backspace erases", "ab\bc\r", 255, "ac", "Nimi ac"},
      {"backspace on an empty line keeps the prompt", "\b\bx\r", 255, "x", "Nimi x"},
      {"control keys do nothing", "a\t\x1b\a\nb\r", 255, "ab", "Nimi ab"},
      {"letters of the code page", "\x84\x94\x8e\r", 255, "\x84\x94\x8e", "Nimi \x84\x94\x8e"},
      {"past the limit ignored", "abcdef\bg\r", 3, "abg", "Nimi abg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keyboard k;
    k.terminal.Type(c.keys);
    k.terminal.Type("!");
    k.console.GoTo(1, 3);
    k.console.Write("Nimi ");
    ShortString line("old");
    k.console.ReadLine(line, c.max_length);
    EXPECT_EQ(line.View(), c.line);
    EXPECT_EQ(k.console.Display().RowText(3), c.shown + std::string(80 - c.shown.size(), ' '));
    EXPECT_EQ(k.console.Display().Column(), 1);
    EXPECT_EQ(k.console.Display().Row(), 4);
    EXPECT_EQ(k.terminal.KeysLeft(), 1);  // nothing read past Enter
    EXPECT_EQ(k.terminal.Beeps(), 0);
  }
}

TEST(Console, ReadLineSkipsBothHalvesOfAnExtendedKey) {
  Keyboard k;
  k.terminal.Type("a");
  k.terminal.TypeExtended(kLeftArrow);
  k.terminal.TypeExtended(0x3B);  // F1
  k.terminal.Type("b\r");
  ShortString line;
  k.console.ReadLine(line);
  EXPECT_EQ(line.View(), "ab");
  EXPECT_EQ(k.console.Display().RowText(1, 1, 3), "ab ");
}

TEST(Console, ReadLineKeepsAtMost255Characters) {
  Keyboard k;
  k.terminal.Type(std::string(300, 'y') + "\r");
  ShortString line;
  k.console.ReadLine(line);
  EXPECT_EQ(line.View(), std::string(255, 'y'));
  // 255 echoed characters fill rows 1 to 3 and 15 columns of row 4.
  EXPECT_EQ(k.console.Display().RowText(4, 1, 16), std::string(15, 'y') + " ");
  EXPECT_EQ(k.console.Display().Row(), 5);
}

// A line that wrapped past column 80 is erased back across the row boundary.
TEST(Console, ReadLineErasesAcrossTheRowEnd) {
  Keyboard k;
  k.terminal.Type("abcd\b\b\bz\r");
  k.console.GoTo(79, 22);
  ShortString line;
  k.console.ReadLine(line);
  EXPECT_EQ(line.View(), "az");
  EXPECT_EQ(k.console.Display().RowText(22, 79, 80), "az");
  EXPECT_EQ(k.console.Display().RowText(23, 1, 2), "  ");
  EXPECT_EQ(k.console.Display().Row(), 24);
}

}  // namespace
}  // namespace vorkel::platform

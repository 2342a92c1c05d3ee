#include "terminal/key_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace vorkel::platform {
namespace {

constexpr int X(int scan_code) {
  return kExtendedKey | scan_code;
}

struct SequenceCase {
  std::string_view bytes;
  int key;
};

// What xterm (and tmux, which speaks its forms) and the Linux console send for each key.
constexpr SequenceCase kSequences[] = {
    {"\x1b", 27},  // Esc alone
    // Alt with letters, digits and the keys around them: 0 and the key's scan code.
    {"\x1bx", X(0x2D)},
    {"\x1bX", X(0x2D)},
    {"\x1bm", X(0x32)},
    {"\x1bq", X(0x10)},
    {"\x1b"
     "a",
     X(0x1E)},
    {"\x1bz", X(0x2C)},
    {"\x1b"
     "1",
     X(0x78)},
    {"\x1b"
     "9",
     X(0x80)},
    {"\x1b"
     "0",
     X(0x81)},
    {"\x1b-", X(0x82)},
    {"\x1b=", X(0x83)},
    {"\x1bä", X(0x28)},
    {"\x1bö", X(0x27)},
    {"\x1bå", X(0x1A)},
    {"\x1b\x7f", X(0x0E)},  // Alt-Backspace
    {"\x1b\r", X(0x1C)},    // Alt-Enter
    {"\x1b\t", X(0xA5)},    // Alt-Tab
    {"\x1b\x1b", X(0x01)},  // Alt-Esc
    {"\x1b[", X(0x1A)},     // Alt-[ when nothing follows
    {"\x1bO", X(0x18)},     // Alt-O when nothing follows
    {"\x1b!", kNoKey},      // no DOS key
    // Arrows, Home and End: plain, application mode, and with Shift, Ctrl and Alt.
    {"\x1b[A", X(0x48)},
    {"\x1b[B", X(0x50)},
    {"\x1b[C", X(0x4D)},
    {"\x1b[D", X(0x4B)},
    {"\x1bOA", X(0x48)},
    {"\x1bOD", X(0x4B)},
    {"\x1b[H", X(0x47)},
    {"\x1b[F", X(0x4F)},
    {"\x1bOH", X(0x47)},
    {"\x1bOF", X(0x4F)},
    {"\x1b[1;2D", X(0x4B)},
    {"\x1b[1;5D", X(0x73)},
    {"\x1b[1;5C", X(0x74)},
    {"\x1b[1;5A", X(0x8D)},
    {"\x1b[1;5B", X(0x91)},
    {"\x1b[1;5H", X(0x77)},
    {"\x1b[1;5F", X(0x75)},
    {"\x1b[1;3A", X(0x98)},
    {"\x1b[1;3D", X(0x9B)},
    {"\x1b[1;3C", X(0x9D)},
    {"\x1b[1;3B", X(0xA0)},
    {"\x1b[1;3H", X(0x97)},
    {"\x1b[1;3F", X(0x9F)},
    {"\x1b[1;7D", X(0x9B)},   // Ctrl-Alt: Alt wins, as on the PC
    {"\x1b\x1b[D", X(0x9B)},  // Alt as an Esc before the sequence
    // Insert, Delete, Page Up, Page Down, and Home, End in the VT220 and Linux console form.
    {"\x1b[2~", X(0x52)},
    {"\x1b[3~", X(0x53)},
    {"\x1b[5~", X(0x49)},
    {"\x1b[6~", X(0x51)},
    {"\x1b[1~", X(0x47)},
    {"\x1b[4~", X(0x4F)},
    {"\x1b[7~", X(0x47)},
    {"\x1b[8~", X(0x4F)},
    {"\x1b[5;5~", X(0x84)},
    {"\x1b[6;5~", X(0x76)},
    {"\x1b[2;5~", X(0x92)},
    {"\x1b[3;5~", X(0x93)},
    {"\x1b[5;3~", X(0x99)},
    {"\x1b[6;3~", X(0xA1)},
    {"\x1b[2;3~", X(0xA2)},
    {"\x1b[3;3~", X(0xA3)},
    {"\x1b[3;2~", X(0x53)},
    // Function keys: xterm, the VT220 form and the Linux console.
    {"\x1bOP", X(0x3B)},
    {"\x1bOQ", X(0x3C)},
    {"\x1bOR", X(0x3D)},
    {"\x1bOS", X(0x3E)},
    {"\x1b[11~", X(0x3B)},
    {"\x1b[14~", X(0x3E)},
    {"\x1b[15~", X(0x3F)},
    {"\x1b[17~", X(0x40)},
    {"\x1b[18~", X(0x41)},
    {"\x1b[19~", X(0x42)},
    {"\x1b[20~", X(0x43)},
    {"\x1b[21~", X(0x44)},
    {"\x1b[23~", X(0x85)},
    {"\x1b[24~", X(0x86)},
    {"\x1b[[A", X(0x3B)},
    {"\x1b[[B", X(0x3C)},
    {"\x1b[[E", X(0x3F)},
    {"\x1b[1;2P", X(0x54)},
    {"\x1b[1;5P", X(0x5E)},
    {"\x1b[1;3P", X(0x68)},
    {"\x1bO2P", X(0x54)},
    {"\x1b[15;2~", X(0x58)},
    {"\x1b[21;5~", X(0x67)},
    {"\x1b[23;2~", X(0x87)},
    {"\x1b[24;2~", X(0x88)},
    {"\x1b[23;5~", X(0x89)},
    {"\x1b[24;5~", X(0x8A)},
    {"\x1b[23;3~", X(0x8B)},
    {"\x1b[24;3~", X(0x8C)},
    // Tab with modifiers.
    {"\x1b[Z", X(0x0F)},
    {"\x1b[27;5;9~", X(0x94)},
    {"\x1b[9;5u", X(0x94)},
    {"\x1b[27;2;9~", X(0x0F)},
    // Sequences no key sends.
    {"\x1b[99~", kNoKey},
    {"\x1b[2;5D", kNoKey},
    {"\x1b[1;2;3;4A", kNoKey},
    {"\x1b[M", kNoKey},
};

TEST(KeyOfSequenceTest, XtermAndLinuxConsoleSequences) {
  for (const SequenceCase& c : kSequences) {
    EXPECT_EQ(KeyOfSequence(c.bytes), c.key) << "sequence ESC" << c.bytes.substr(1);
  }
}

TEST(SequenceCompleteTest, AWholeSequenceEndsAtItsFinalByte) {
  const struct {
    std::string_view bytes;
    bool complete;
  } cases[] = {
      {"\x1b", false},
      {"\x1b[", false},
      {"\x1b[1", false},
      {"\x1b[1;5", false},
      {"\x1b[1;5D", true},
      {"\x1b[[", false},
      {"\x1b[[A", true},
      {"\x1bO", false},
      {"\x1bOP", true},
      {"\x1bO2", false},
      {"\x1bx", true},
      {"\x1b\x1b", false},
      {"\x1b\x1b[", false},
      {"\x1b\x1b[A", true},
      {"\x1b[23~", true},
      {"\x1bä", true},
      // A CSI form ends at its final byte however long, and at a byte it cannot hold.
      {"\x1b[111111111111111", false},
      {"\x1b[<128;1000;1000", false},
      {"\x1b[<128;1000;1000M", true},
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28", false},
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", true},
      {"\x1b[1\r", true},
      {"\x1bO2\x7f", true},
      // Terminal strings run to BEL or ST however long; Esc and the letter alone are Alt keys.
      {"\x1b]", false},
      {"\x1b]0;title 12345678901234567890", false},
      {"\x1b]0;title\a", true},
      {"\x1bP1$r0m\x1b", false},
      {"\x1bP1$r0m\x1b\\", true},
      {"\x1b_ apc \xC2\x9C", true},
      {"\x1b^pm\a", true},
      // An X10 mouse report: M and three characters, a coordinate past 95 in UTF-8.
      {"\x1b[M #", false},
      {"\x1b[M #$", true},
      {"\x1b[M \xC3\x80", false},
      {"\x1b[M \xC3\x80$", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SequenceComplete(c.bytes), c.complete) << "sequence ESC" << c.bytes.substr(1);
  }
  // Every sequence of the table is whole when it ends, and not a byte before.
  for (const SequenceCase& c : kSequences) {
    if (c.bytes.size() < 3 || c.key == kNoKey) continue;
    EXPECT_TRUE(SequenceComplete(c.bytes)) << "sequence ESC" << c.bytes.substr(1);
    const std::string_view shorter = c.bytes.substr(0, c.bytes.size() - 1);
    if (shorter != "\x1b[" && shorter != "\x1bO" && shorter != "\x1b\x1b") continue;
    EXPECT_FALSE(SequenceComplete(shorter)) << "sequence ESC" << shorter.substr(1);
  }
}

// Read a character at a time, as the terminal hands them over: a sequence longer than any key is
// swallowed to its end and is no key; one broken by a byte it cannot hold is none either.
TEST(KeySequenceTest, ALongSequenceIsSwallowedWholeAndIsNoKey) {
  const struct {
    std::u32string rest;  // after the Esc
    std::size_t taken;    // characters that belong to the sequence
    int key;
  } cases[] = {
      {U"[<128;1000;1000Mk", 16, kNoKey},
      {U"[?64;1;2;6;9;15;16;17;18;21;22;28cx", 34, kNoKey},
      {U"[1;5Dx", 5, X(0x73)},
      {U"\x1b[27;5;9~x", 9, X(0xA5)},
      {U"]52;c;" + std::u32string(100000, U'Q') + U"\x1b\\x", 100008, kNoKey},
      {U"P1$r0m\x1b\x1b\\x", 9, kNoKey},
      {U"_\u00e4\u009cx", 3, kNoKey},
      {U"[1\x01x", 3, kNoKey},
      {U"[M \u00c0$x", 5, kNoKey},
      {U"\u00e4x", 1, X(0x28)},
  };
  for (const auto& c : cases) {
    KeySequence sequence;
    std::size_t taken = 0;
    while (taken < c.rest.size() && !sequence.Complete()) sequence.Add(c.rest[taken++]);
    EXPECT_TRUE(sequence.Complete()) << c.taken;
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(sequence.Key(), c.key) << c.taken;
  }
  // Ended by the delay before its end: what was kept is the key, a long one none.
  KeySequence alt_bracket;
  alt_bracket.Add('[');
  EXPECT_EQ(alt_bracket.Key(), X(0x1A));
  KeySequence unended;
  for (int i = 0; i < 40; ++i) unended.Add(i == 0 ? '[' : '1');
  EXPECT_FALSE(unended.Complete());
  EXPECT_EQ(unended.Key(), kNoKey);
}

TEST(KeyOfCharacterTest, TypedCharactersAsTheConsoleKnowsThem) {
  const struct {
    char32_t character;
    int key;
  } cases[] = {
      {'\r', 13},   {'\n', 13},     {0x7F, 8},      {8, 8},       {'\t', 9},
      {'a', 'a'},   {'X', 'X'},     {U'ä', 0x84},   {U'Ö', 0x99}, {U'å', 0x86},
      {0, X(0x03)}, {U'€', kNoKey}, {U'☺', kNoKey},  // a control code's picture is no typed text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyOfCharacter(c.character), c.key) << static_cast<long>(c.character);
  }
}

}  // namespace
}  // namespace vorkel::platform

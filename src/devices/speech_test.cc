/*
 * Speaks short texts and compares the bytes sent, the number of writes and the total delay with
 * fixed expectations. The delays show the path taken as well as the bytes do: each position that
 * reaches the letter step costs 92 ms and a doubled long letter 180 ms more, while a skipped blank
 * costs nothing.
 */
#include "devices/speech.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_program.h"

namespace vorkel {
namespace {

using namespace std::string_literals;

struct SpeakCase {
  std::string text;
  std::string bytes;  // everything sent, the end code included
  int delay_ms;
};

// In "a  b" the first blank sends the pause code, the run is skipped and b is spoken in the same
// pass, so two positions pause, against three in "a b". In "aa" the second letter becomes "+",
// which has no code but keeps its 92 ms. "rR" and "Aa" are not doubled, because the bytes are
// compared before upper-casing. The s suffix keeps each 00h, the end code among them.
const SpeakCase kSpeakCases[] = {
    {"", "\x00"s, 0},
    {" ", "\x04\x00"s, 92},
    {"  ", "\x04\x00"s, 0},
    {"a b", "\x18\x04\x3F\x00"s, 3 * 92},
    {"a  b", "\x18\x04\x3F\x00"s, 2 * 92},
    {"a   ", "\x18\x04\x00"s, 92},
    {"2", "\x2A\x18\x2A\x37\x00"s, 92},
    {"x.", "\x0F\x04\x00"s, 2 * 92},
    {"rr", "\x34\x00"s, 2 * 92},
    {"kk", "\x2A\x00\x00"s, 2 * 92},
    {"KK", "\x2A\x00\x00"s, 2 * 92},
    {"rR", "\x33\x33\x00"s, 2 * 92},
    {"aa", "\x18\x00"s, 180 + 2 * 92},
    {"AA", "\x18\x00"s, 180 + 2 * 92},
    {"Aa", "\x18\x18\x00"s, 2 * 92},
    {"tt", "\x11\x11\x00"s, 2 * 92},
    {"eeiillooss", "\x0C\x13\x2D\x1E\x37\x00"s, 5 * (180 + 2 * 92)},
    {"\x84", "\x1A\x00"s, 92},
    {"\x94", "\x15\x00"s, 92},
    {"\x7B", "\x1A\x00"s, 92},
    {"\x7C", "\x15\x00"s, 92},
    // Doubling compares the next byte before it is translated.
    {"\x84\x84", "\x1A\x1A\x00"s, 2 * 92},
    {"\x7B\x7B", "\x1A\x1A\x00"s, 2 * 92},
    {"\x5B\x5B", "\x1A\x00"s, 180 + 2 * 92},
    {"\x5C\x5C", "\x15\x00"s, 180 + 2 * 92},
    // After a run of blanks the first steps are skipped: no translation, digit or full stop.
    {"a  \x94", "\x18\x04\x00"s, 2 * 92},
    {"a  5", "\x18\x04\x00"s, 2 * 92},
    {"a  .", "\x18\x04\x00"s, 2 * 92},
    // Bytes without a code send nothing and keep their pause.
    {",+!\x01", "\x00"s, 4 * 92},
    {"\x86\x5D\x7D\x7E\x7F\x8E\x99\x8F\xE1", "\x00"s, 9 * 92},
    {"\x5D\x5D", "\x00"s, 2 * 92},
    {"^^", "\x00"s, 180 + 2 * 92},
    {"abcdefghijklmnopqrstuvwxyz",
     "\x18\x3F\x32\x36\x0C\x28\x3D\x1B\x13\x31\x2A\x2D\x10\x0B"
     "\x1E\x09\x2A\x33\x37\x11\x1F\x23\x2E\x0F\x31\x2B\x00"s,
     26 * 92},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\",
     "\x18\x3F\x32\x36\x0C\x28\x3D\x1B\x13\x31\x2A\x2D\x10\x0B"
     "\x1E\x09\x2A\x33\x37\x11\x1F\x23\x2E\x0F\x31\x2B\x1A\x15\x00"s,
     28 * 92},
    {"0123456789",
     "\x00\x0B\x1E\x2D\x2D\x18"
     "\x31\x2A\x37"
     "\x2A\x18\x2A\x37"
     "\x2A\x1E\x2D\x10\x0C"
     "\x0B\x0C\x2D\x31\x1A"
     "\x23\x13\x01\x37"
     "\x2A\x1F\x00\x37"
     "\x37\x14\x11\x00\x37\x0C\x10\x1A\x0B"
     "\x2A\x18\x1B\x0C\x2A\x37\x18\x0B"
     "\x31\x1B\x0C\x2A\x37\x1A\x0B"
     "\x00"s,
     10 * 92},
};

TEST(Speak, BytesAndPauses) {
  for (const SpeakCase& c : kSpeakCases) {
    auto t = MakeTestProgram();
    Speak(t->p, platform::ShortString(c.text));
    EXPECT_EQ(t->lst.Bytes(), c.bytes) << testing::PrintToString(c.text);
    EXPECT_EQ(t->clock.ElapsedMs(), c.delay_ms) << testing::PrintToString(c.text);
  }
}

TEST(Speak, EachCodeStringIsOneWrite) {
  struct Case {
    std::string text;
    int writes;
  };
  // The end code is a write of its own, hence 1 for the empty text. A digit's whole word is one
  // write, and so are the two codes of kk; "ab c" makes a, b, the pause, c and the end.
  const Case cases[] = {{"", 1}, {"7", 2}, {"kk", 2}, {"ab c", 5}, {"aa", 2}};
  for (const Case& c : cases) {
    auto t = MakeTestProgram();
    Speak(t->p, platform::ShortString(c.text));
    EXPECT_EQ(t->lst.Writes(), c.writes) << c.text;
  }
}

TEST(Speak, LastLetterIsNeverDoubledByWhatFollowsInStorage) {
  auto t = MakeTestProgram();
  platform::ShortString text("aa");
  // The length is now 1, so the doubling test must stop there and not look at the byte beyond it.
  text.Truncate(1);
  Speak(t->p, text);
  EXPECT_EQ(t->lst.Bytes(), "\x18\x00"s);
  // A doubled letter would have added 180 ms.
  EXPECT_EQ(t->clock.ElapsedMs(), 92);
}

}  // namespace
}  // namespace vorkel

/*
 * Checks the emulator by feeding it byte streams and comparing the pages that come out: which
 * bytes became glyphs, where they stand, in what type, and how the remaining bytes were counted.
 * Print runs one stream through a fresh emulator, from Feed to Finish, and gathers pages, bells
 * and counts; GlyphsOf flattens its pages where page breaks do not matter. The tests of the glyph
 * limit and of stopping at a form feed drive an emulator of their own, since they need several
 * calls or other options. Expected places are written from kLeftMargin and kTopMargin, so the
 * margins can change without touching the tables.
 */
#include "kirjoitin/printer_emulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/speech.h"
#include "port/printer_codes.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel::kirjoitin {
namespace {

using namespace std::string_literals;

// What one run gave, copied out of the emulator so that it outlives it.
struct Printout {
  std::vector<Page> pages;
  int bells = 0;
  ByteCounts counts;
};

// Finish must come before the counts are read: held bytes and a half sequence are settled only
// there, and the last page goes out with it. The total is checked here, so a byte lost or counted
// twice fails whichever test sent it.
Printout Print(std::string_view bytes, Paper paper = kA4) {
  Printout run;
  PrinterEmulator printer(
      {paper, false}, [&run](const Page& page) { run.pages.push_back(page); },
      [&run] { ++run.bells; });
  printer.Feed(bytes);
  printer.Finish();
  run.counts = printer.Counts();
  EXPECT_EQ(run.counts.Total(), bytes.size()) << "every byte printed, read or skipped";
  return run;
}

std::vector<Glyph> GlyphsOf(std::string_view bytes) {
  const Printout run = Print(bytes);
  std::vector<Glyph> glyphs;
  for (const Page& page : run.pages)
    glyphs.insert(glyphs.end(), page.glyphs.begin(), page.glyphs.end());
  return glyphs;
}

// Key 'A' is entry 0 of the driver's own table and 'J' entry 9, so the tests follow the table if a
// sequence changes. The key must lie within the table, as the index is not checked.
std::string MenuBytes(char key) {
  return std::string(port::kPrinterControls[static_cast<std::size_t>(key - 'A')].bytes);
}

// Each menu sequence, then "x": the type the x is printed in.
TEST(PrinterEmulator, EachMenuSequenceSetsItsType) {
  struct Case {
    char key;
    Style expected;
  };
  // A field left alone keeps its default, so pica is expected to equal a plain Style. The petiitti
  // entry differs in three fields at once: subscript, line spacing 6 and condensed pitch.
  Style italic, nlq, pica, elite, condensed, bold, strike, petite;
  italic.italic = true;
  nlq.near_letter = true;
  elite.pitch = Pitch::kElite;
  condensed.pitch = Pitch::kCondensed;
  bold.bold = true;
  strike.double_strike = true;
  petite.script = Script::kSub;
  petite.line_spacing = 6;
  petite.pitch = Pitch::kCondensed;
  const Case cases[] = {
      {'A', italic},    {'B', nlq},  {'C', pica},   {'D', elite},
      {'E', condensed}, {'F', bold}, {'G', strike}, {'H', petite},
  };
  // GlyphsOf starts a new emulator for each key, so no type carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::vector<Glyph> glyphs = GlyphsOf(MenuBytes(c.key) + "x");
    // Exactly one glyph shows that no byte of the sequence itself was printed, and the margins
    // below show that none moved the carriage.
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].style, c.expected);
    EXPECT_EQ(glyphs[0].byte, 'x');
    EXPECT_EQ(glyphs[0].x, kLeftMargin);
    EXPECT_EQ(glyphs[0].y, kTopMargin);
  }
}

TEST(PrinterEmulator, ResetBellAndTypesThatAdd) {
  // Italic, bold and elite are set one after another without undoing each other; the reset before
  // "b" then clears all three.
  const std::string all =
      MenuBytes('A') + MenuBytes('F') + MenuBytes('D') + "a" + MenuBytes('J') + "b";
  const std::vector<Glyph> glyphs = GlyphsOf(all);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_TRUE(glyphs[0].style.italic && glyphs[0].style.bold);
  EXPECT_EQ(glyphs[0].style.pitch, Pitch::kElite);
  EXPECT_EQ(glyphs[1].style, Style{});
  EXPECT_EQ(glyphs[1].x, kLeftMargin + WidthOf(Pitch::kElite));  // a reset moves no paper

  // Each bell counts as a control, though it leaves no mark on paper and so begins no page.
  const Printout bell = Print(MenuBytes('I') + MenuBytes('I'));
  EXPECT_EQ(bell.bells, 2);
  EXPECT_TRUE(bell.pages.empty());  // nothing printed, no page
  EXPECT_EQ(bell.counts.controls, 2u);
}

// Places of glyphs: pitch widths, CR, LF (which returns the carriage too), line spacing.
TEST(PrinterEmulator, PlacesFollowPitchCarriageAndSpacing) {
  struct Case {
    std::string bytes;
    std::vector<std::pair<int, int>> places;  // x, y of each glyph
  };
  const int m = kLeftMargin;
  const int t = kTopMargin;
  // The literals are split after a hex escape because C++ takes as many hex digits as follow:
  // "\x1BB" would be read as one escape, not as ESC and 'B'. Spacing adds up line by line: feeds
  // of 6 and then 24 put the last glyph at 30, feeds of 9 and 12 put it at 21. The tab goes to
  // column 8, and 8 * 12 = 96.
  const Case cases[] = {
      {"ab", {{m, t}, {m + 12, t}}},
      {"\x1B"
       "B\x02"
       "ab",
       {{m, t}, {m + 10, t}}},
      {"\x1B"
       "B\x03"
       "ab",
       {{m, t}, {m + 7, t}}},
      {"a\r\nb", {{m, t}, {m, t + 12}}},
      {"a\nb", {{m, t}, {m, t + 12}}},
      {"ab\rc", {{m, t}, {m + 12, t}, {m, t}}},  // struck over
      {"a\n\nb", {{m, t}, {m, t + 24}}},
      {"\x1B"
       "A\x06"
       "a\nb\x1B"
       "A\x18\nc",
       {{m, t}, {m, t + 6}, {m, t + 30}}},
      {"\x1B"
       "0a\nb\x1B"
       "2\nc",
       {{m, t}, {m, t + 9}, {m, t + 21}}},
      {"\ta", {{m + 96, t}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::vector<Glyph> glyphs = GlyphsOf(c.bytes);
    // The sizes must match before the loop, which indexes both lists by the same i.
    ASSERT_EQ(glyphs.size(), c.places.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_EQ(glyphs[i].x, c.places[i].first) << i;
      EXPECT_EQ(glyphs[i].y, c.places[i].second) << i;
    }
  }
}

TEST(PrinterEmulator, LongLinesWrapAtTheLineLength) {
  struct Case {
    std::string prefix;
    int columns;
  };
  // The three lengths come from one line width: 80 * 12 and 96 * 10 are both 960 units, and at 7
  // units a glyph 137 fit (959) while a 138th does not.
  const Case cases[] = {{"", 80},
                        {"\x1B"
                         "B\x02",
                         96},
                        {"\x1B"
                         "B\x03",
                         137}};
  for (const Case& c : cases) {
    // One glyph more than fits: index columns - 1 is the last on the first line, and index columns
    // must open the second.
    const std::vector<Glyph> glyphs = GlyphsOf(c.prefix + std::string(c.columns + 1, 'w'));
    ASSERT_EQ(glyphs.size(), static_cast<std::size_t>(c.columns + 1));
    EXPECT_EQ(glyphs[c.columns - 1].y, kTopMargin);
    EXPECT_EQ(glyphs[c.columns].x, kLeftMargin);
    EXPECT_EQ(glyphs[c.columns].y, kTopMargin + 12);
  }
}

TEST(PrinterEmulator, PagesFollowLineSpacingAndPaper) {
  struct Case {
    std::string spacing;
    Paper paper;
    int lines;
    int pages;
  };
  // A4 takes (841 - 72) / 12 = 64 lines at 6 lines per inch, letter (792 - 72) / 12 = 60.
  const Case cases[] = {
      {"", kA4, 64, 1},
      {"", kA4, 65, 2},
      {"", kLetter, 60, 1},
      {"", kLetter, 61, 2},
      {"\x1B"
       "A\x06",
       kA4, 128, 1},
      {"\x1B"
       "A\x06",
       kA4, 129, 2},
      {"", kA4, 125, 2},
      {"", kLetter, 125, 3},
  };
  // At spacing 6 an A4 page takes 769 / 6 = 128 lines. The 125 lines split as 64 + 61 on A4 and as
  // 60 + 60 + 5 on letter.
  for (const Case& c : cases) {
    std::string bytes = c.spacing;
    // The last line ends in CR LF too, so 64 lines on A4 giving one page also shows that a line
    // feed off a full page does not by itself put out an empty one.
    for (int line = 0; line < c.lines; ++line) bytes += "line\r\n";
    const Printout run = Print(bytes, c.paper);
    EXPECT_EQ(static_cast<int>(run.pages.size()), c.pages) << c.lines << " lines";
    EXPECT_EQ(run.pages.back().number, c.pages);
  }
  // The second form feed comes after a CR LF has already moved down the page, and the page after
  // it must still start at the top margin.
  const Printout fed = Print("one\fone\r\n\f\ftwo");
  ASSERT_EQ(fed.pages.size(), 3u);  // a form feed on an empty page feeds none
  EXPECT_EQ(fed.pages[1].glyphs.front().y, kTopMargin);
  EXPECT_EQ(fed.pages[2].glyphs.front().byte, 't');
}

TEST(PrinterEmulator, Cp437GlyphsPrintAsThemselves) {
  const std::string bytes = "\x84\x94\x8E\x99\xC9\xCD\xBB\xB0\xDB\x7F"s;
  const std::vector<Glyph> glyphs = GlyphsOf(bytes);
  ASSERT_EQ(glyphs.size(), bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Plain char may be signed, and a byte above 7Fh would then compare as a negative number
    // without the cast.
    EXPECT_EQ(glyphs[i].byte, static_cast<unsigned char>(bytes[i]));
  }
}

// What prints of streams with things that must not: checks, synthesizer codes, unknown and
// half sequences, control bytes of no printer use.
TEST(PrinterEmulator, PrintsOnlyThePrintersBytes) {
  struct Case {
    std::string bytes;
    std::string printed;
    std::uint64_t skipped;
  };
  // The s suffix keeps the zero bytes; a plain literal would end at the first one when made into a
  // string. Skipped counts cover whole sequences: ESC 'K' with length bytes 3 and 0 takes 4 bytes
  // and 3 of data, 7 in all. ESC and '4' are synthesizer codes as well, so the cases with 00h
  // after ESC '4' check that the sequence stays the printer's and only the 00h is skipped.
  const Case cases[] = {
      {"\x00"s, "", 1},  // the printer check
      {"\x04"s, "", 1},  // the synthesizer check
      {"\x00"
       "ab\r\n"s,
       "ab", 1},
      {"\x1B"
       "x\x01"
       "ab"s,
       "ab", 3},  // known, not done: read whole
      {"\x1B"
       "~ab"s,
       "ab", 2},  // unknown: ESC and its letter
      {"\x1B"
       "K\x03\x00"
       "123ab"s,
       "ab", 7},  // graphics data skipped whole
      {"ab\x1B"
       "B"s,
       "ab", 2},  // a half sequence at the end
      {"ab\x1B"s, "ab", 1},
      {"\x01\x02\x0E"
       "ab"s,
       "ab", 3},
      {"\x18\x2D\x1B\x18\x00"
       "ab"s,
       "ab", 5},                 // a synthesizer text
      {"ab\x18\x2D"s, "ab", 2},  // one cut short at the end
      {"ab\x0C"s, "ab", 0},      // a form feed at the end
      {"\x04\x1B"
       "4x"s,
       "x", 1},  // the check, then ESC '4'
      {"\x1B"
       "4\x00x"s,
       "x", 1},  // ESC '4', then the check
      {"\x1B"
       "B\x04\x00x"s,
       "x", 1},
      {"\x1B"
       "S\x01\x1B"
       "A\x06\x1B"
       "B\x03\x00x"s,
       "x", 1},
  };
  for (const Case& c : cases) {
    // PrintToString escapes control bytes, so a failing case can be read in the test's output.
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const Printout run = Print(c.bytes);
    std::string printed;
    for (const Page& page : run.pages) {
      for (const Glyph& glyph : page.glyphs) printed += static_cast<char>(glyph.byte);
    }
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(run.counts.skipped, c.skipped);
  }
}

TEST(PrinterEmulator, StyleOfMenuSequencesSurvivesTheCheckAfterThem) {
  // The 04h after ESC 'B' is that sequence's parameter here, not the synthesizer check, and each
  // 00h after a finished sequence must leave the type as it was.
  const std::vector<Glyph> glyphs = GlyphsOf(
      "\x1B"
      "4\x00\x1B"
      "B\x04\x00x"s);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_TRUE(glyphs[0].style.italic);
  EXPECT_TRUE(glyphs[0].style.near_letter);
}

// The program's own synthesizer driver, speaking on the port, prints nothing.
TEST(PrinterEmulator, SpeechFromTheDriverPrintsNothing) {
  auto t = MakeTestProgram();
  using platform::operator""_cp;
  Speak(t->p, platform::ShortString("Hallitus on päättänyt, että 1990 ehdotusta hyväksytään."_cp));
  Speak(t->p, platform::ShortString("Kukka 7 kertaa"_cp));
  const std::string speech = t->lst.Bytes();
  // Without this an empty capture would let the test pass with nothing spoken.
  ASSERT_GT(speech.size(), 40u);
  const Printout run = Print("\x04"s + speech + "ok\r\n");
  ASSERT_EQ(run.pages.size(), 1u);
  ASSERT_EQ(run.pages[0].glyphs.size(), 2u);
  EXPECT_EQ(run.pages[0].glyphs[0].byte, 'o');
  // All the driver's bytes and the 04h put before them; "ok" and its line end are not among them.
  EXPECT_EQ(run.counts.skipped, speech.size() + 1);
}

// Bounded: a page never holds more than its limit, however the stream runs.
TEST(PrinterEmulator, HugeLinesAndManyLinesKeepOnePageAtATime) {
  std::size_t most = 0;
  int pages = 0;
  PrinterEmulator printer({kA4, false}, [&](const Page& page) {
    most = std::max(most, page.glyphs.size());
    ++pages;
  });
  // A line of 80 wraps by itself, so 64 lines make a page of 5120 glyphs, well under the limit.
  // 1250 / 64 is 19.5, hence 20 pages.
  printer.Feed(std::string(100000, 'a'));  // 1250 lines of 80
  printer.EndJob();
  EXPECT_EQ(pages, 20);  // 1250 / 64, up
  pages = 0;
  // One line per Feed call checks that the state carries over between calls. 1000000 / 64 is
  // exactly 15625, so EndJob has no page left to add.
  for (int i = 0; i < 1000000; ++i) printer.Feed("x\r\n");
  printer.EndJob();
  EXPECT_EQ(pages, (1000000 + 63) / 64);
  pages = 0;
  // With CR alone the paper never moves, so only the glyph limit can end a page: 2000000 glyphs at
  // 40000 a page make at least 50 pages.
  for (int i = 0; i < 200000; ++i) printer.Feed("overstruck\r");
  printer.Finish();
  EXPECT_LE(most, kMostGlyphsPerPage);
  EXPECT_GE(pages, 2000000 / static_cast<int>(kMostGlyphsPerPage));
}

TEST(PrinterEmulator, FormFeedEndsAJobWhenAsked) {
  int pages = 0;
  PrinterEmulator printer({kA4, true}, [&](const Page&) { ++pages; });
  const std::string bytes = "one\fthree";
  // "one" and the form feed make 4 bytes; the rest is left for the caller to feed again.
  EXPECT_EQ(printer.Feed(bytes), 4u);
  EXPECT_TRUE(printer.FedForm());
  EXPECT_EQ(printer.Feed(std::string_view(bytes).substr(4)), 5u);
  // The flag tells of the latest Feed only. "three" is still on the page in progress, so just one
  // page has gone out.
  EXPECT_FALSE(printer.FedForm());
  EXPECT_EQ(pages, 1);
}

}  // namespace
}  // namespace vorkel::kirjoitin

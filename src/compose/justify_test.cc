#include "compose/justify.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/reference_composer.h"
#include "testing/test_program.h"
#include "testing/test_random.h"

namespace vorkel {
namespace {

using platform::ShortString;

TEST(JustifyTest, WidensBlanksFromTheRightPassByPass) {
  struct Case {
    std::string_view line;
    std::string_view justified;
  };
  const Case cases[] = {
      // Pass 1 at 12, 9, 6; pass 2 at 15, 14, 11, stopping at 20.
      {"   aa bb cc dd", "   aa  bb   cc    dd"},
      // A paragraph's and a run's first lines: the indent widens too.
      {"       aa bb", "            aa    bb"},
      {"        aa bb", "            aa    bb"},
      // Position LeftMargin + 1 is never widened, even when it holds a blank.
      {"    aa bb", "    aa            bb"},
      // Two blanks gain two in the first pass, four in the second, then the rest.
      {"   aa  bb", "   aa             bb"},
      // Nothing to widen: written as it is.
      {"   abcdefgh", "   abcdefgh"},
      {"   x", "   x"},
      {"   aaaa bbbb cccc dd", "   aaaa bbbb cccc dd"},
  };
  for (const Case& c : cases) {
    ShortString line(c.line);
    Justify(line, 20, 3);  // at LineWidth 20 and LeftMargin 3
    EXPECT_EQ(line.View(), c.justified) << "'" << c.line << "'";
  }
}

// The routine under its own name justifies Line by the settings.
TEST(JustifyLineTest, JustifiesTheRunsLineAtLineWidthAndLeftMargin) {
  auto t = MakeTestProgram();
  t->p.settings.LeftMargin = 2;
  t->p.settings.LineWidth = 12;
  t->p.run.Line.Assign("  aa bb cc");
  JustifyLine(t->p.settings, t->p.run);
  EXPECT_EQ(t->p.run.Line.View(), "  aa  bb  cc");
}

// Justify, and the doubled blanks wherever a line widens so, give what inserting gives.
TEST(JustifyTest, GivesWhatInsertingBlankByBlankGives) {
  platform::TestRandom below(7);
  int doubling_lines = 0;
  for (int i = 0; i < 30000; ++i) {
    const int left_margin = 1 + below(25);
    const int width = left_margin + 6 + below(149 - left_margin - 5);
    // Margin, an indent of none, a paragraph's or a run's first line, then words and gaps;
    // sometimes two blanks at the end.
    constexpr int kIndents[] = {0, 4, 5};
    std::string line(left_margin + kIndents[below(3)], ' ');
    const int target = left_margin + 1 + below(width - left_margin);
    while (static_cast<int>(line.size()) < target) {
      line += std::string(1 + below(8), static_cast<char>('a' + below(26)));
      line += std::string(1 + (below(4) == 0 ? below(3) : 0), ' ');
    }
    if (below(5) != 0) line.pop_back();
    if (static_cast<int>(line.size()) >= width) line.resize(width - 1);
    const std::string expected = WidenedByInsertion(line, left_margin, width);
    ShortString justified(line);
    Justify(justified, width, left_margin);
    ASSERT_EQ(justified.View(), expected)
        << "'" << line << "' margin " << left_margin << " width " << width;
    const auto doubled = DoubledBlanksOf(ShortString(line), width, left_margin);
    if (!doubled) continue;
    ShortString widened(line);
    widened.DoubleBlanks(*doubled);
    ASSERT_EQ(widened.View(), expected)
        << "doubled: '" << line << "' margin " << left_margin << " width " << width;
    ++doubling_lines;
  }
  EXPECT_GT(doubling_lines, 300);  // the usual case is among them
}

}  // namespace
}  // namespace vorkel

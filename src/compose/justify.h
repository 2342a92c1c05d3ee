#pragma once
// Justification: the blanks of a line widened, from the right and pass by pass, until the line
// is as wide as asked.
#include "program/run_state.h"
#include "program/settings.h"
#include "text/short_string.h"

namespace vorkel {

// Widens the blanks of line, from the right, until it is width long. The left_margin blanks, the
// character after them and the line's last character stay put; a line with no blank to widen, or
// already width long, stays as it is.
void Justify(platform::ShortString& line, int width, int left_margin);
// The most blank runs a widening inserts.
inline constexpr int kMostWideningRuns = platform::ShortString::kCapacity / 2 + 1;
// The blanks Justify would insert into line, as runs from the right (room for kMostWideningRuns);
// gives how many, 0 when it would leave the line as it is.
int WideningRuns(const platform::ShortString& line, int width, int left_margin,
                 platform::ShortString::BlankRun* runs);
// The widening Justify gives line when it doubles blanks: when among the last 64 bytes the blanks
// it may widen are at least as many as the blanks missing, the rightmost of them, one for each
// blank missing, each gain one more. False when the line widens otherwise; a line already width
// long doubles none.
bool DoubledBlanksOf(const platform::ShortString& line, int width, int left_margin,
                     platform::ShortString::DoubledBlanks& doubled);
// Justify on the run's Line, at LineWidth and LeftMargin: the composer's step for a full line.
inline void JustifyLine(const Settings& settings, RunState& run) {
  Justify(run.Line, settings.LineWidth, settings.LeftMargin);
}

}  // namespace vorkel

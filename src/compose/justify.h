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
// Justify on the run's Line, at LineWidth and LeftMargin: the composer's step for a full line.
inline void JustifyLine(const Settings& settings, RunState& run) {
  Justify(run.Line, settings.LineWidth, settings.LeftMargin);
}

}  // namespace vorkel

#pragma once
// Justification: the blanks of a line widened, from the right and pass by pass, until the line
// is as wide as asked.
#include "text/short_string.h"

namespace vorkel {

struct Program;

// Widens the blanks of line, from the right, until it is width long. The left_margin blanks, the
// character after them and the line's last character stay put; a line with no blank to widen, or
// already width long, stays as it is.
void Justify(platform::ShortString& line, int width, int left_margin);
// Justify on Line, at LineWidth and LeftMargin.
void JustifyLine(Program& p);

}  // namespace vorkel

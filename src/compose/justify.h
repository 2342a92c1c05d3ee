#pragma once
// Justification: the blanks of a line widened, from the right and pass by pass, until the line
// is LineWidth long.

namespace vorkel {

struct Program;

// Widens the blanks of Line, from the right, until it is LineWidth long. The margin and the
// line's first and last characters stay put; a line with no blank to widen stays as it is.
void JustifyLine(Program& p);

}  // namespace vorkel

#pragma once
// The terminal's description from terminfo, used outside curses: the check of the terminal type
// before curses takes the terminal over, and the terminal's own strings, padding and delays done,
// for the screen the program leaves in view.
#include <string>

namespace vorkel::platform {

// Empty when the terminal type in TERM can show the program; otherwise why not, in Finnish.
// Writes nothing to the terminal.
std::string TerminalTypeProblem();
// Appends the terminal's string for a capability (such as "bold"), through tputs; false when the
// terminal has none.
bool AppendCapability(std::string& out, const char* name);
// Appends the move to a column and row counted from 1.
void AppendCursorTo(std::string& out, int column, int row);

}  // namespace vorkel::platform

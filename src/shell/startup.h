#pragma once
// Start-up after the platform is up: settings, main screen, phrase file, main menu.
#include <string_view>

namespace vorkel {

struct Program;

// Runs the program from InitSettings to the end of the main menu; the exit code (0).
int RunProgram(Program& p, std::string_view argument1, std::string_view argument2);

}  // namespace vorkel

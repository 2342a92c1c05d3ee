#pragma once
// A generation run without a terminal: the phrase file is loaded and one run made by the same
// routines as in the interactive program, with the disk file going to standard output or to the
// named file, and the printer and synthesizer off.
#include <cstdio>

#include "shell/command_line.h"

namespace vorkel {

// The exit code: 0 after the run; 1 when the phrase file is missing or refused, or the output
// cannot be written; 2 when the settings leave no room for a line; 128 + n when signal n came (the
// output then ends with its last whole line, and nothing is written to errors). Each failure
// writes its message, in UTF-8, to errors. output_fd is -1 for a standard output that was closed.
int RunBatch(const CommandLine& line, int output_fd, std::FILE* errors);

}  // namespace vorkel

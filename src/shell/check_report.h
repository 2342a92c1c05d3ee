#pragma once
// vorkel --check: the authors' check of phrase files, told as editors read it. Each finding is a
// line "FILE:LINE:COL: virhe: REASON" or "... varoitus: REASON" on out, in the order of places,
// then one summary line for the file; a file that cannot be read is told on errors. "-" is
// standard input. On a terminal, severities and places are coloured as compilers colour theirs.
#include <cstdio>
#include <string>
#include <string_view>

#include "phrases/check.h"
#include "shell/command_line.h"

namespace vorkel {

// The exit code: 0 when no file has an error, 1 when one has, 2 when one cannot be read. With
// spelling, the Finnish of each file is checked too, when a Finnish dictionary is found, passing
// over the words of the author's own list and of the list beside the file. A list that cannot be
// read is named on errors and the check goes on.
int RunCheck(const CommandLine& line, std::FILE* out, std::FILE* errors);

// Whether the check colours what it writes to out: always, never, or on a terminal unless
// NO_COLOR is set to something.
bool ColorsOutput(ColorChoice choice, std::FILE* out);

// The lines the check writes for one file that was read, in UTF-8, coloured or plain.
std::string CheckReport(std::string_view file, const PhraseFileCheck& check, bool color = false);

}  // namespace vorkel

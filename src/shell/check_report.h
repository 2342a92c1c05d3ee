#pragma once
// vorkel --check: the authors' check of phrase files, told as editors read it. Each finding is a
// line "FILE:LINE:COL: virhe: REASON" or "... varoitus: REASON" on out, in the order of places,
// then one summary line for the file; a file that cannot be read is told on errors.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "phrases/check.h"

namespace vorkel {

// The exit code: 0 when no file has an error, 1 when one has, 2 when one cannot be read. With
// spelling, the Finnish of each file is checked too, when a Finnish dictionary is found.
int RunCheck(std::span<const std::string_view> files, bool spelling, std::FILE* out,
             std::FILE* errors);

// The lines the check writes for one file that was read, in UTF-8.
std::string CheckReport(std::string_view file, const PhraseFileCheck& check);

}  // namespace vorkel

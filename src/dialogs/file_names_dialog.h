#pragma once
// The file names dialog: another phrase file to load, and the disk output file named or dropped.
#include <string_view>

#include "platform/cp437.h"

namespace vorkel {

struct Program;

// A disk file that would write over the loaded phrase file is refused with this.
inline constexpr std::string_view kOutputIsPhraseFileMessage = platform::operator""_cp<
    "Tulostustiedosto ei voi olla lausetiedosto">();

void FileNamesDialog(Program& p);

}  // namespace vorkel

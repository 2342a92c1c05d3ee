#pragma once
// The files the program brings with it (the sample phrase file, the manual) are installed in a
// data folder beside the program's own: share/vorkel next to bin/ under the same prefix.
#include <string_view>

#include "platform/short_string.h"

namespace vorkel::platform {

// The name itself when that file is in the current folder; otherwise the path of the installed
// copy when there is one; otherwise the name again, so that opening it fails as usual.
ShortString FindDataFile(std::string_view name);

}  // namespace vorkel::platform

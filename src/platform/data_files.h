#pragma once
// The files the program brings with it (the sample phrase file, the manual) are installed in a
// data folder beside the program's own: share/vorkel next to bin/ under the same prefix.
#include <string_view>

#include "text/short_string.h"

namespace vorkel::platform {

// The file found in the current folder (FindOnDisk: any case of the name); otherwise the installed
// copy found the same way; otherwise the name shown, so that opening it fails as usual.
ShortString FindDataFile(std::string_view shown, std::string_view typed);
inline ShortString FindDataFile(std::string_view name) {
  return FindDataFile(name, name);
}

}  // namespace vorkel::platform

#pragma once
// Why the system refused a file, in Finnish, for a message on standard error.
#include <string>

namespace vorkel::platform {

// The reason for a system error number (errno) of a failed open or write, in UTF-8; a number the
// table lacks is named by its value.
std::string ReasonOf(int system_error);

}  // namespace vorkel::platform

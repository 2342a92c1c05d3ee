#pragma once
// Writing the whole of a buffer to a descriptor, which may take it in parts.
#include <string_view>

namespace vorkel::platform {

// Writes all of bytes to fd, going on after a signal; 0, or the errno of the write that failed
// (EIO for a write that took nothing).
int WriteAll(int fd, std::string_view bytes);

}  // namespace vorkel::platform

/*
 * Loops over write, dropping from the front of the view what each call took, until nothing is
 * left.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace vorkel::platform {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // Without this, a write that takes nothing would be repeated forever.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace vorkel::platform

/*
 * Puts /dev/null on closed standard descriptors, going up from 0 so that the lowest free number is
 * the one at hand.
 */
#include "platform/standard_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vorkel::platform {

ClosedAtStart OpenMissingStandardFiles() {
  ClosedAtStart closed;
  bool* const flags[] = {&closed.input, &closed.output, &closed.error};
  for (int fd = 0; fd <= 2; ++fd) {
    // Only EBADF means closed; an open descriptor is left as it is.
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    *flags[fd] = true;
    // The lowest free number is the one closed.
    const int null_fd = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null_fd >= 0 && null_fd != fd) close(null_fd);
  }
  return closed;
}

}  // namespace vorkel::platform

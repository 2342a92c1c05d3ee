#include "companion/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/own_file.h"
#include "platform/system_reason.h"

namespace vorkel::companion {

int OpenLog(const std::string& path, std::string& reason) {
  if (path == "-") return STDERR_FILENO;
  // Looked at before the open, so that no device is opened at all; the open is checked again.
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    reason = path + ": " + platform::NotRegularReason(status.st_mode);
    return -1;
  }
  const int fd =
      open(path.c_str(),
           O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    reason = path + ": " +
             (error == ELOOP   ? platform::NotRegularReason(S_IFLNK)
              : error == ENXIO ? platform::NotRegularReason(S_IFIFO)
                               : platform::CreateReason(error));
    return -1;
  }
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    reason = path + ": " + platform::NotRegularReason(status.st_mode);
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, O_APPEND);  // a regular file: writes wait as they always do
  return fd;
}

void CloseLog(int fd) {
  if (fd >= 0 && fd != STDERR_FILENO) close(fd);
}

}  // namespace vorkel::companion

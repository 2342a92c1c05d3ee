/*
 * Writes the bytes to an anonymous memory file whose /proc path works only while the descriptor
 * stays open.
 */
#include "platform/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

namespace vorkel::platform {

MemoryFile::MemoryFile(std::string_view bytes) {
  fd_ = ::memfd_create("vorkel-teksti", MFD_CLOEXEC);
  if (fd_ < 0) {
    system_error_ = errno;
    return;
  }
  system_error_ = WriteAll(fd_, bytes);
  // After a failed write the path stays empty, though the descriptor still needs closing.
  if (system_error_ == 0) path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vorkel::platform

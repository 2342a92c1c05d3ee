/*
 * Gives a path that can be opened and read from the start more than once, whether the input is a
 * regular file or a pipe. PathToRead asks KindOfFile and either returns the path as it is or has
 * HoldPipedFile copy the pipe into a memory file. Failures come back as an empty path with reason
 * filled, except a pending signal, which leaves through ThrowIfInterrupted.
 */
#include "platform/piped_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/interrupt.h"
#include "platform/system_reason.h"
#include "platform/write_all.h"

namespace vorkel::platform {
namespace {

// How often a wait for the pipe's writer looks for a signal.
constexpr int kLookMs = 100;

}  // namespace

FileKind KindOfFile(const std::string& path, std::string& reason) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    reason = SystemReason(errno);
    return FileKind::kOther;
  }
  if (S_ISREG(status.st_mode)) return FileKind::kRegular;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FileKind::kPipe;
  reason = S_ISDIR(status.st_mode) ? "on kansio" : "ei ole tavallinen tiedosto";
  return FileKind::kOther;
}

std::string HoldPipedFile(const std::string& path, std::string& reason) {
  // Not blocking: the open never waits for a writer; the wait below does, and a signal ends it.
  const int in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) {
    reason = SystemReason(errno);
    return "";
  }
  const int held = ::memfd_create("vorkel-lausetiedosto", MFD_CLOEXEC);
  if (held < 0) {
    reason = SystemReason(errno);
    ::close(in);
    return "";
  }
  char buffer[1 << 16];
  long long total = 0;
  for (;;) {
    pollfd pipe_end{in, POLLIN, 0};
    const int ready = ::poll(&pipe_end, 1, kLookMs);
    // The descriptors are plain ints that nothing closes on a throw, so both are closed first.
    if (PendingInterrupt() != 0) {
      ::close(in);
      ::close(held);
      ThrowIfInterrupted();
    }
    if (ready < 0 && errno != EINTR) {
      reason = SystemReason(errno);
      break;
    }
    if (ready <= 0) continue;  // no writer yet, or nothing from it yet
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got == 0) break;  // the writer is gone: the end
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      reason = SystemReason(errno);
      break;
    }
    total += got;
    // Tested before the write, so the memory file never grows past the limit; exactly 268435456
    // bytes still pass, and the message shows 256.
    if (total > kMostPipedBytes) {
      reason = "putkesta tuli yli " + std::to_string(kMostPipedBytes >> 20) + " Mt";
      break;
    }
    if (const int error = WriteAll(held, std::string_view(buffer, static_cast<std::size_t>(got)));
        error != 0) {
      reason = SystemReason(error);
      break;
    }
  }
  ::close(in);
  // reason doubles as the failure flag, so it must be empty on entry or a good copy is thrown
  // away.
  if (!reason.empty()) {
    ::close(held);
    return "";
  }
  // held stays open on purpose: the returned path works only while this process keeps that
  // descriptor.
  return "/proc/self/fd/" + std::to_string(held);
}

std::string PathToRead(const std::string& path, std::string& reason) {
  switch (KindOfFile(path, reason)) {
    case FileKind::kRegular:
      return path;
    case FileKind::kPipe:
      return HoldPipedFile(path, reason);
    case FileKind::kOther:
      break;
  }
  return "";
}

}  // namespace vorkel::platform

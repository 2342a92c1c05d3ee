#include "platform/printer_port.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/interrupt.h"

namespace vorkel::platform {
namespace {

constexpr char kDefaultPath[] = "/dev/lp0";
// A slow reader may take this long to make room; a dead one must not hang the program.
constexpr int kDrainTimeoutMs = 2000;

// Device nodes are never created: a missing printer stays missing.
bool MayCreate(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  char* resolved = realpath(folder.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string_view real(resolved);
  const bool under_dev = real == "/dev" || real.starts_with("/dev/");
  std::free(resolved);
  return !under_dev && !path.starts_with("/dev/");
}

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Errors after which the same descriptor can never work again; a later check opens anew. A
// device that took nothing for the whole timeout counts too, or every later write of a run
// would wait as long again.
bool IsLostConnection(int error) {
  return error == EPIPE || error == EIO || error == ENXIO || error == ENODEV || error == EBADF ||
         error == ETIMEDOUT;
}

}  // namespace

std::string DevicePrinterPort::PathFromEnvironment() {
  const char* path = std::getenv("VORKEL_LPT1");
  return path != nullptr && *path != '\0' ? std::string(path) : std::string(kDefaultPath);
}

DevicePrinterPort::DevicePrinterPort(std::string path)
    : path_(std::move(path)), may_create_(MayCreate(path_)) {
  Open();
}

DevicePrinterPort::~DevicePrinterPort() {
  Close(EBADF);
}

void DevicePrinterPort::Open() {
  const int flags = O_WRONLY | O_NONBLOCK | O_APPEND | O_CLOEXEC | O_NOCTTY;
  fd_ = open(path_.c_str(), may_create_ ? flags | O_CREAT : flags, 0666);
  open_error_ = fd_ < 0 ? errno : 0;
}

void DevicePrinterPort::Close(int error) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  open_error_ = error;
}

void DevicePrinterPort::Reopen() {
  if (fd_ < 0) Open();
}

void DevicePrinterPort::Fail(int error) {
  if (result_ == 0) result_ = error != 0 ? error : EIO;
  if (IsLostConnection(error)) Close(error);
}

void DevicePrinterPort::Write(std::string_view bytes) {
  if (fd_ < 0) return Fail(open_error_);
  long deadline = NowMs() + kDrainTimeoutMs;
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = NowMs() + kDrainTimeoutMs;
      continue;
    }
    if (written == 0) return Fail(EIO);
    if (errno == EINTR && PendingInterrupt() == 0) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return Fail(errno);
    if (!AwaitRoom(deadline)) return;
  }
}

bool DevicePrinterPort::AwaitRoom(long deadline) {
  for (;;) {
    const long left = deadline - NowMs();
    if (left <= 0) {
      Fail(ETIMEDOUT);
      return false;
    }
    pollfd target{fd_, POLLOUT, 0};
    const int ready = poll(&target, 1, static_cast<int>(left));
    if (ready > 0) return true;  // room, or an error that the next write reports
    if (ready < 0 && (errno != EINTR || PendingInterrupt() != 0)) {
      Fail(errno);
      return false;
    }
  }
}

int DevicePrinterPort::IoResult() {
  const int result = result_;
  result_ = 0;
  return result;
}

}  // namespace vorkel::platform

#include "platform/printer_port.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace vorkel::platform {
namespace {

constexpr char kDefaultPath[] = "/dev/lp0";

// Errors after which the same descriptor can never work again; a later check opens anew. A
// device that took nothing for the whole stall bound counts too, or every later write of a run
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

DevicePrinterPort::DevicePrinterPort(std::string path, int stall_ms)
    : path_(std::move(path)), stall_ms_(stall_ms) {
  Open();
}

DevicePrinterPort::~DevicePrinterPort() {
  Close(EBADF);
}

void DevicePrinterPort::Open() {
  fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_APPEND | O_CLOEXEC | O_NOCTTY);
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
  // With a failure pending the next check reports the port anyway: no wait on a stalled reader.
  const bool may_wait = result_ == 0;
  RoomWaiter waiter(fd_, stall_ms_);
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      waiter.Accepted();
      continue;
    }
    if (written == 0) return Fail(EIO);
    if (errno == EINTR) continue;  // the wait below looks at the signal
    if (errno != EAGAIN && errno != EWOULDBLOCK) return Fail(errno);
    if (!may_wait) return Fail(ETIMEDOUT);
    switch (waiter.Await(while_waiting_)) {
      case RoomWait::kRoom:
        continue;
      case RoomWait::kStalled:
        return Fail(ETIMEDOUT);
      case RoomWait::kInterrupted:
        return;  // the program ends at its next poll
    }
  }
}

int DevicePrinterPort::IoResult() {
  const int result = result_;
  result_ = 0;
  return result;
}

}  // namespace vorkel::platform

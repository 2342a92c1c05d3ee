#include "companion/port_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/own_file.h"
#include "platform/system_reason.h"
#include "text/counted.h"

namespace vorkel::platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// What is left in the FIFO at a stop is at most its capacity; a writer that keeps writing does
// not hold the stop up beyond that.
constexpr int kMostReadsAfterStop = 64;

bool IsDevicePath(const std::string& path) {
  return path == "/dev" || path.starts_with("/dev/");
}

// Also through a link or "..": the folder the FIFO would stand in, resolved.
bool IsUnderDev(const std::string& path) {
  if (IsDevicePath(path)) return true;
  char* resolved = realpath(FolderOf(path).c_str(), nullptr);
  if (resolved == nullptr) return false;  // a missing folder fails at mkfifo with its reason
  const bool under_dev = IsDevicePath(resolved);
  std::free(resolved);
  return under_dev;
}

std::string Reason(const std::string& path, int error) {
  return path + ": " + SystemReason(error);
}

// Opening for reading without blocking never waits for a writer, and it makes this process the
// reader that a writer's non-blocking open needs.
int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

std::string PrepareFifo(const std::string& path) {
  if (IsUnderDev(path)) {
    return path +
           ": /dev on laitetiedostojen kansio; anna FIFO:lle polku muualta, esimerkiksi "
           "/tmp/lpt1.fifo";
  }
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (S_ISFIFO(status.st_mode)) return "";
    if (S_ISREG(status.st_mode)) {
      return path + ": on tavallinen tiedosto eikä FIFO; poista se (rm " + path +
             ") tai anna toinen polku";
    }
    return path + ": on olemassa eikä ole FIFO; anna toinen polku";
  }
  if (errno != ENOENT) return Reason(path, errno);
  if (mkfifo(path.c_str(), 0600) != 0) return path + ": " + CreateReason(errno);
  return "";
}

PortClaim::~PortClaim() {
  Release();
}

void PortClaim::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::string PortClaim::Take(const std::string& path) {
  Release();
  fd_ = OpenForReading(path);
  if (fd_ < 0) return Reason(path, errno);
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return "";
  const int error = errno;
  close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK) return "toinen ohjelma lukee jo " + path;
  return Reason(path, error);
}

bool PortClaim::StillAt(const std::string& path) const {
  struct stat held {};
  struct stat there {};
  return fd_ >= 0 && fstat(fd_, &held) == 0 && stat(path.c_str(), &there) == 0 &&
         held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

int PortClaim::NewReader() const {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  return fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

namespace {

using Clock = std::chrono::steady_clock;

// How often the path is looked at while the port is quiet.
constexpr auto kWatchEvery = std::chrono::seconds(1);
// How often a listener without room is asked again.
constexpr auto kLookWhileFull = std::chrono::milliseconds(20);

// When the path no longer names the FIFO held: a FIFO made anew where nothing is, or the new FIFO
// there, is claimed; "" then, otherwise why reading ends.
std::string TakeBack(const std::string& path, PortClaim& claim) {
  struct stat status {};
  const bool there = lstat(path.c_str(), &status) == 0;
  if (there && !S_ISFIFO(status.st_mode)) {
    return path + ": FIFO:n tilalla on nyt jotain muuta; lukeminen päättyy";
  }
  const bool made =
      there || (errno == ENOENT && (mkfifo(path.c_str(), 0600) == 0 || errno == EEXIST));
  if (!made) return Reason(path, errno);
  return claim.Take(path);
}

}  // namespace

std::string ReadPort(const std::string& path, PortClaim& claim, PortListener& listener,
                     int quiet_ms, const volatile std::sig_atomic_t& stop,
                     const sigset_t& wait_mask) {
  int fd = claim.NewReader();
  if (fd < 0) return Reason(path, errno);
  std::string failure;
  bool heard = false;  // bytes came since the last quiet
  Clock::time_point last_byte = Clock::now();
  Clock::time_point next_look = Clock::now() + kWatchEvery;
  char buffer[4096];
  while (!stop) {
    const Clock::time_point now = Clock::now();
    if (now >= next_look) {
      next_look = now + kWatchEvery;
      if (!claim.StillAt(path)) {
        failure = TakeBack(path, claim);
        if (!failure.empty()) break;
        const int fresh = claim.NewReader();
        if (fresh < 0) {
          failure = Reason(path, errno);
          break;
        }
        close(fd);
        fd = fresh;
      }
    }
    const std::size_t room = std::min(listener.Room(), sizeof buffer);
    Clock::time_point wake = next_look;
    if (room == 0) {
      last_byte = now;  // no silence is heard while nothing is read
      wake = std::min(wake, now + kLookWhileFull);
    }
    const Clock::time_point quiet_at = last_byte + std::chrono::milliseconds(quiet_ms);
    if (heard && quiet_at < wake) wake = quiet_at;
    const auto wait_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::max(wake - now, Clock::duration::zero()));
    const timespec wait{static_cast<time_t>(wait_ns.count() / 1000000000),
                        static_cast<long>(wait_ns.count() % 1000000000)};
    pollfd port{room > 0 ? fd : -1, POLLIN, 0};
    const int ready = ppoll(&port, 1, &wait, &wait_mask);
    if (ready < 0) {
      if (errno == EINTR) continue;
      failure = Reason(path, errno);
      break;
    }
    if (ready == 0) {
      if (heard && room > 0 && Clock::now() >= quiet_at) {
        heard = false;
        listener.Quiet();
      }
      continue;
    }
    const ssize_t got = read(fd, buffer, room);
    if (got > 0) {
      heard = true;
      last_byte = Clock::now();
      listener.Take(std::string_view(buffer, static_cast<std::size_t>(got)));
    } else if (got == 0) {
      // The new descriptor is opened before the old one closes, so the FIFO never stands
      // without a reader for the next writer.
      const int fresh = OpenForReading(path);
      if (fresh < 0) {
        failure = Reason(path, errno);
        break;
      }
      close(fd);
      fd = fresh;
      heard = false;
      listener.WriterLeft();
    } else if (errno != EAGAIN && errno != EINTR) {
      failure = Reason(path, errno);
      break;
    }
  }
  for (int reads = 0; failure.empty() && reads < kMostReadsAfterStop; ++reads) {
    const std::size_t room = std::min(listener.Room(), sizeof buffer);
    const ssize_t got = room > 0 ? read(fd, buffer, room) : 0;
    if (got <= 0) break;
    listener.Take(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  int left = 0;
  if (failure.empty() && ioctl(fd, FIONREAD, &left) == 0 && left > 0) {
    failure = path + ": FIFO:on jäi " + Counted(left, "tavu", "tavua") + " lukematta";
  }
  close(fd);
  return failure;
}

sigset_t BlockStopSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal_number : kStopSignals) {
    sigaction(signal_number, &action, nullptr);
    sigaddset(&stops, signal_number);
  }
  signal(SIGPIPE, SIG_IGN);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &stops, &before);
  for (int signal_number : kStopSignals) sigdelset(&before, signal_number);
  return before;
}

}  // namespace vorkel::platform

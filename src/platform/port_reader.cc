#include "platform/port_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system_reason.h"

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
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  char* resolved = realpath(folder.c_str(), nullptr);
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
           ": /dev on laitteiden paikka; anna FIFOlle polku muualta, esimerkiksi /tmp/lpt1.fifo";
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

std::string ReadPort(const std::string& path, PortListener& listener, int quiet_ms,
                     const volatile std::sig_atomic_t& stop, const sigset_t& wait_mask) {
  int fd = OpenForReading(path);
  if (fd < 0) return Reason(path, errno);
  std::string failure;
  bool heard = false;  // bytes came since the last quiet
  char buffer[4096];
  while (!stop) {
    pollfd port{fd, POLLIN, 0};
    const timespec quiet{quiet_ms / 1000, (quiet_ms % 1000) * 1000000L};
    const int ready = ppoll(&port, 1, heard ? &quiet : nullptr, &wait_mask);
    if (ready < 0) {
      if (errno == EINTR) continue;
      failure = Reason(path, errno);
      break;
    }
    if (ready == 0) {
      heard = false;
      listener.Quiet();
      continue;
    }
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      heard = true;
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
  ssize_t got = 0;
  for (int reads = 0; failure.empty() && reads < kMostReadsAfterStop &&
                      (got = read(fd, buffer, sizeof buffer)) > 0;
       ++reads) {
    listener.Take(std::string_view(buffer, static_cast<std::size_t>(got)));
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

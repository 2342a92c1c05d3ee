#include "puhe/port_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "puhe/speech_decoder.h"

namespace vorkel::puhe {
namespace {

// Longer than any silence inside one text (a long letter and its '+', some punctuation).
constexpr int kQuietMs = 1000;

bool IsUnderDev(const std::string& path) {
  if (path == "/dev" || path.starts_with("/dev/")) return true;
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  char* resolved = realpath(folder.c_str(), nullptr);
  if (resolved == nullptr) return false;  // a missing folder fails at mkfifo with its reason
  const std::string real(resolved);
  std::free(resolved);
  return real == "/dev" || real.starts_with("/dev/");
}

std::string Reason(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

// Opening for reading without blocking never waits for a writer, and it makes this process the
// reader that a writer's non-blocking open needs.
int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

void Deliver(std::vector<std::string>& texts,
             const std::function<void(const std::string&)>& deliver) {
  for (const std::string& text : texts) deliver(text);
  texts.clear();
}

}  // namespace

std::string PrepareFifo(const std::string& path, bool& created) {
  created = false;
  if (IsUnderDev(path)) {
    return path + ": /dev on laitteiden paikka; FIFO luodaan muualle (esimerkiksi /tmp/puhe.fifo)";
  }
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (S_ISFIFO(status.st_mode)) return "";
    return path + ": on olemassa eikä ole FIFO; sitä ei korvata";
  }
  if (errno != ENOENT) return Reason(path, errno);
  if (mkfifo(path.c_str(), 0600) != 0) return Reason(path, errno);
  created = true;
  return "";
}

std::string ReadPort(const std::string& path,
                     const std::function<void(const std::string&)>& deliver,
                     const volatile std::sig_atomic_t& stop, const sigset_t& wait_mask) {
  int fd = OpenForReading(path);
  if (fd < 0) return Reason(path, errno);
  SpeechDecoder decoder;
  std::vector<std::string> texts;
  std::string failure;
  char buffer[4096];
  while (!stop) {
    pollfd port{fd, POLLIN, 0};
    timespec quiet{kQuietMs / 1000, (kQuietMs % 1000) * 1000000L};
    const int ready = ppoll(&port, 1, decoder.Pending() ? &quiet : nullptr, &wait_mask);
    if (ready < 0) {
      if (errno == EINTR) continue;
      failure = Reason(path, errno);
      break;
    }
    if (ready == 0) {
      decoder.Quiet(texts);
      Deliver(texts, deliver);
      continue;
    }
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), texts);
    } else if (got == 0) {
      // The writer has gone. The new descriptor is opened before the old one closes, so the FIFO
      // never stands without a reader for the next writer.
      decoder.Finish(texts);
      const int fresh = OpenForReading(path);
      if (fresh < 0) {
        failure = Reason(path, errno);
        break;
      }
      close(fd);
      fd = fresh;
    } else if (errno != EAGAIN && errno != EINTR) {
      failure = Reason(path, errno);
      break;
    }
    Deliver(texts, deliver);
  }
  // What the writer sent before the stop is still spoken.
  ssize_t got = 0;
  while (failure.empty() && (got = read(fd, buffer, sizeof buffer)) > 0) {
    decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), texts);
  }
  decoder.Finish(texts);
  Deliver(texts, deliver);
  close(fd);
  return failure;
}

}  // namespace vorkel::puhe

// A FIFO and a reader at its far end for the tests of the port and the disk file: one that never
// reads, one that takes about 2 KB a second, and one that takes a little and goes; and what those
// tests share.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vorkel::platform {

enum class ReaderKind { kNeverReads, kSlow, kVanishes };

// The pipe holds one page, so a slow reader frees room for the next write only every two seconds:
// far longer than the tests' stall bound, though bytes leave the pipe all the time.
class TestFifoReader {
 public:
  static constexpr int kPageBytes = 4096;
  static constexpr int kSlowStepBytes = 64;  // every 32 ms: 2 KB a second
  static constexpr int kVanishAfterBytes = 1000;

  TestFifoReader(const std::string& path, ReaderKind kind) : kind_(kind) {
    if (mkfifo(path.c_str(), 0600) != 0) return;
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    fcntl(fd_, F_SETPIPE_SZ, kPageBytes);
    if (kind_ != ReaderKind::kNeverReads) thread_ = std::thread([this] { Read(); });
  }
  ~TestFifoReader() { Stop(); }

  bool Opened() const { return fd_ >= 0; }
  // Ends the reading once the writer has closed its end, or now for the other readers; then
  // everything received.
  const std::string& Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    return received_;
  }

 private:
  void Read() {
    const std::size_t step = kind_ == ReaderKind::kSlow ? kSlowStepBytes : 256;
    char buffer[256];
    for (;;) {
      const ssize_t count = read(fd_, buffer, step);
      if (count > 0) received_.append(buffer, static_cast<std::size_t>(count));
      if (kind_ == ReaderKind::kVanishes && received_.size() >= kVanishAfterBytes) {
        close(fd_);
        fd_ = -1;
        return;
      }
      // Before the writer opens, the pipe reads as ended too: wait for it.
      const bool writer_gone = count == 0 && (stop_ || !received_.empty());
      if (writer_gone || (count < 0 && stop_)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(32));
    }
  }

  ReaderKind kind_;
  int fd_ = -1;
  std::atomic<bool> stop_ = false;
  std::string received_;
  std::thread thread_;
};

// The stall bound of the tests: a stall costs half a second, not ten.
inline constexpr int kTestStallMs = 500;

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Some lines of a run, as they go to the port or the disk file: more than the pipe holds.
inline std::string RunLines() {
  std::string lines;
  for (int n = 0; lines.size() < 5000; ++n) {
    lines += "   Rivi " + std::to_string(n) + " kulkee hitaasti mutta varmasti perille.\r\n";
  }
  return lines;
}

}  // namespace vorkel::platform

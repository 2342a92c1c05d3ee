#pragma once
// A thread that writes what a text file hands it while the file fills its other buffer: two
// buffers, made with the writer and used in turn, and one hand-off in flight at a time. The
// thread starts with Start, before a run, so that a run allocates nothing; it ends with the
// writer. Crash signals never land on it: their actions run on a thread that can wait for it.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace vorkel::platform {

class WriterThread {
 public:
  // Each buffer's pages count in a run's peak memory; the smaller, the more hand-offs, each a wake
  // of the thread: 128 KiB keeps a batch run's peak low at some 5 % of its time against 256 KiB.
  static constexpr std::size_t kBufferSize = std::size_t{128} * 1024;
  // Writes count bytes, giving 0 or the system's error number of the failure.
  using WriteFunction = int (*)(void* target, const char* bytes, std::size_t count);

  WriterThread() = default;
  WriterThread(const WriterThread&) = delete;
  WriterThread& operator=(const WriterThread&) = delete;
  ~WriterThread();

  void Start();
  char* Buffer(int which) { return buffers_[which].data(); }

  // Writes bytes on the thread by write(target, ...), after the hand-off before it is done.
  void Hand(WriteFunction write, void* target, const char* bytes, std::size_t count);
  // Waits until the latest hand-off is written; its error, once (0 when none, or nothing was
  // handed).
  int Wait();
  // Whether a hand-off is being written; safe in a signal handler.
  bool Busy() const { return busy_.load(std::memory_order_acquire); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  WriteFunction write_ = nullptr;
  void* target_ = nullptr;
  const char* bytes_ = nullptr;
  std::size_t count_ = 0;
  int error_ = 0;
  bool stopping_ = false;
  std::atomic<bool> busy_{false};
  std::array<std::array<char, kBufferSize>, 2> buffers_;
  std::thread thread_;
};

}  // namespace vorkel::platform

#include "platform/writer_thread.h"

#include <pthread.h>

#include <chrono>
#include <utility>

#include "platform/interrupt.h"

namespace vorkel::platform {

WriterThread::~WriterThread() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WriterThread::Start() {
  if (thread_.joinable()) return;
  // The thread keeps the crash signals held, as its creator's mask is at its start, for its
  // whole life.
  const CrashSignalsHeld held;
  thread_ = std::thread([this] { Loop(); });
}

void WriterThread::Hand(WriteFunction write, void* target, const char* bytes, std::size_t count) {
  Wait();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    write_ = write;
    target_ = target;
    bytes_ = bytes;
    count_ = count;
    error_ = 0;
    busy_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
}

int WriterThread::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A signal that lands here leaves a write that blocks on the thread as it is, on a pipe whose
  // reader takes nothing: it is passed on to the thread, where the write then returns and sees it.
  while (!changed_.wait_for(lock, std::chrono::milliseconds(50),
                            [this] { return !busy_.load(std::memory_order_relaxed); })) {
    if (const int signal = PendingInterrupt()) pthread_kill(thread_.native_handle(), signal);
  }
  return std::exchange(error_, 0);
}

void WriterThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || busy_.load(std::memory_order_relaxed); });
    if (busy_.load(std::memory_order_relaxed)) {
      lock.unlock();
      const int error = write_(target_, bytes_, count_);
      lock.lock();
      error_ = error;
      busy_.store(false, std::memory_order_release);
      changed_.notify_all();
      continue;
    }
    return;
  }
}

}  // namespace vorkel::platform

#pragma once
// Work handed from the port's reader to a thread of its own, one item after another, so that the
// reading never waits for the work (speech, a send to CUPS). The queue is bounded: the reader asks
// for Room() and reads nothing while there is none, so the writer waits, as a printer's does. At
// the end the queue is drained until a deadline; what is left then is cut off and handed back.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vorkel::companion {

template <typename Item>
class DrainedQueue {
 public:
  using Clock = std::chrono::steady_clock;
  // work runs in the queue's thread for each item; cut, when given, runs once when the queue is
  // cut off, to end the work in progress (which also sees Cut()).
  DrainedQueue(std::size_t capacity, std::function<void(Item&)> work,
               std::function<void()> cut = {})
      : capacity_(capacity),
        work_(std::move(work)),
        cut_off_(std::move(cut)),
        worker_([this] { WorkQueued(); }) {}
  ~DrainedQueue() {
    static const volatile std::sig_atomic_t kNow = 1;
    Finish(Clock::now(), kNow);
  }
  DrainedQueue(const DrainedQueue&) = delete;
  DrainedQueue& operator=(const DrainedQueue&) = delete;

  // How many more items the queue takes before it is full.
  std::size_t Room() {
    std::lock_guard lock(mutex_);
    return items_.size() < capacity_ ? capacity_ - items_.size() : 0;
  }
  // Queues an item and returns at once; one beyond the bound is queued too (the reader keeps to
  // Room()).
  void Push(Item item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    wake_.notify_one();
  }
  // Ends the queue: the queued items are still worked until the deadline passes or hurry turns
  // non-zero; then the work in progress is cut off and the thread ends. Returns the items never
  // worked, in their order.
  std::vector<Item> Finish(Clock::time_point deadline, const volatile std::sig_atomic_t& hurry) {
    std::vector<Item> left;
    if (!worker_.joinable()) return left;
    {
      std::unique_lock lock(mutex_);
      finishing_ = true;
      wake_.notify_one();
      // A short wait at a time, so that hurry is seen soon after a signal sets it.
      while ((busy_ || !items_.empty()) && !hurry && Clock::now() < deadline) {
        idle_.wait_for(lock, std::chrono::milliseconds(50));
      }
      cut_ = true;
      for (Item& item : items_) left.push_back(std::move(item));
      items_.clear();
    }
    if (cut_off_) cut_off_();
    wake_.notify_one();
    worker_.join();
    return left;
  }
  // Set once the queue is cut off: the work in progress is to end at once.
  const std::atomic<bool>& Cut() const { return cut_; }

 private:
  void WorkQueued() {
    for (;;) {
      Item item;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return finishing_ || cut_ || !items_.empty(); });
        if (items_.empty()) return;
        item = std::move(items_.front());
        items_.pop_front();
        busy_ = true;
      }
      work_(item);
      std::lock_guard lock(mutex_);
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::size_t capacity_;
  std::function<void(Item&)> work_;
  std::function<void()> cut_off_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Item> items_;
  bool finishing_ = false;  // no more items come
  bool busy_ = false;       // an item is being worked
  std::atomic<bool> cut_ = false;
  std::thread worker_;  // last, so that it starts with every member in place
};

}  // namespace vorkel::companion

/*
 * Runs one worker thread that takes jobs from a queue in the order given and passes each to
 * SendToQueue. Send and Finish reach it through items_, finishing_ and busy_ under mutex_. The
 * sending and both callbacks run in the worker without the lock, so a slow server does not hold up
 * Send.
 */
#include "kirjoitin/queue_sender.h"

#include <unistd.h>

#include <chrono>
#include <utility>

#include "kirjoitin/cups_queue.h"

namespace vorkel::kirjoitin {

// worker_ is the last member declared, so the mutex, the queue and the flags exist before its
// thread first uses them.
QueueSender::QueueSender(std::string queue, int timeout_ms, Report log, Report failed)
    : queue_(std::move(queue)),
      timeout_ms_(timeout_ms),
      log_(std::move(log)),
      failed_(std::move(failed)),
      worker_([this] { SendQueued(); }) {}

QueueSender::~QueueSender() {
  static const volatile std::sig_atomic_t kNow = 1;
  Finish(kNow);
}

void QueueSender::Send(int job, std::string path, bool remove) {
  {
    std::lock_guard lock(mutex_);
    items_.push_back({job, std::move(path), remove});
  }
  wake_.notify_one();
}

void QueueSender::Finish(const volatile std::sig_atomic_t& hurry) {
  if (!worker_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    finishing_ = true;
    wake_.notify_one();
    // A short wait at a time, so that hurry is seen soon after a signal sets it.
    while ((busy_ || !items_.empty()) && !hurry) {
      idle_.wait_for(lock, std::chrono::milliseconds(50));
    }
    abandon_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void QueueSender::SendQueued() {
  for (;;) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return finishing_ || !items_.empty(); });
      if (items_.empty()) return;
      item = std::move(items_.front());
      items_.pop_front();
      // Set under the lock that took the item out, so Finish cannot see an empty queue and an idle
      // worker while a job is still being sent.
      busy_ = true;
    }
    const QueuedJob queued = SendToQueue(
        queue_, item.path, "vorkel-kirjoitin " + std::to_string(item.job), timeout_ms_, abandon_);
    if (item.remove) unlink(item.path.c_str());
    if (queued.id == 0) {
      failed_(item.job, queued.reason);
    } else {
      log_(item.job, "jono " + queued.queue + ", työn tunnus " + std::to_string(queued.id));
    }
    std::lock_guard lock(mutex_);
    busy_ = false;
    idle_.notify_all();
  }
}

}  // namespace vorkel::kirjoitin

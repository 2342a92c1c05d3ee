#pragma once
// Jobs handed to CUPS in a thread of their own, one after another, so that the port is read all
// the while a server is slow or mute.
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vorkel::kirjoitin {

class QueueSender {
 public:
  // Told with the job's number: what became of it, and (as well) why it failed.
  using Report = std::function<void(int job, const std::string& text)>;
  QueueSender(std::string queue, int timeout_ms, Report log, Report failed);
  ~QueueSender();
  QueueSender(const QueueSender&) = delete;
  QueueSender& operator=(const QueueSender&) = delete;

  // Queues the file at path; it is removed once sent when remove is set.
  void Send(int job, std::string path, bool remove);
  // Sends what is queued, each within the time bound, and ends the thread; once hurry turns
  // non-zero the call in progress is left and the rest count as failed.
  void Finish(const volatile std::sig_atomic_t& hurry);

 private:
  struct Item {
    int job;
    std::string path;
    bool remove;
  };
  void SendQueued();

  std::string queue_;
  int timeout_ms_;
  Report log_;
  Report failed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Item> items_;
  bool finishing_ = false;
  bool busy_ = false;
  std::atomic<bool> abandon_ = false;
  std::thread worker_;
};

}  // namespace vorkel::kirjoitin

#pragma once
// Jobs handed to CUPS in a thread of their own, one after another, so that the port is read all
// the while a server is slow or mute. The queue is bounded: while it is full the port is not read.
// A job CUPS did not take is kept as a PDF: one in a folder of numbered jobs stays there, a
// working copy of the sender's own is moved to the folder of unsent jobs.
#include <chrono>
#include <csignal>
#include <cstddef>
#include <functional>
#include <string>

#include "companion/drained_queue.h"

namespace vorkel::kirjoitin {

// A job CUPS did not take: why, and where its PDF is kept ("" when it could not be kept, the
// reason then saying why).
struct UnsentJob {
  int job = 0;
  std::string reason;
  std::string kept;
};

class QueueSender {
 public:
  using Log = std::function<void(int job, const std::string& text)>;
  using Unsent = std::function<void(const UnsentJob& unsent)>;
  // log takes what became of each job sent, unsent each job not taken; both are called from the
  // sender's thread, or from Finish's.
  QueueSender(std::string queue, int timeout_ms, std::string unsent_folder, Log log, Unsent unsent);
  ~QueueSender();
  QueueSender(const QueueSender&) = delete;
  QueueSender& operator=(const QueueSender&) = delete;

  // Queues the file at path; own when it is a working copy the sender removes once sent (or moves
  // to the unsent folder).
  void Send(int job, std::string path, bool own);
  // How many more jobs the queue takes.
  std::size_t Room() { return queue_.Room(); }
  // Sends what is queued until the deadline passes or hurry turns non-zero; then the send in
  // progress is left and the rest are kept unsent.
  void Finish(std::chrono::steady_clock::time_point deadline,
              const volatile std::sig_atomic_t& hurry);

 private:
  struct Item {
    int job = 0;
    std::string path;
    bool own = false;
  };
  void SendOne(Item& item);
  void Keep(const Item& item, const std::string& reason);

  std::string queue_name_;
  int timeout_ms_;
  std::string unsent_folder_;
  int next_unsent_number_ = 1;
  Log log_;
  Unsent unsent_;
  companion::DrainedQueue<Item> queue_;  // last: its thread sends from the start
};

}  // namespace vorkel::kirjoitin

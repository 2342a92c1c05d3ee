#include "kirjoitin/queue_sender.h"

#include <unistd.h>

#include <utility>

#include "kirjoitin/cups_queue.h"
#include "kirjoitin/kept_files.h"

namespace vorkel::kirjoitin {
namespace {

// Some jobs waiting: with their working copies, a bound on what a mute server piles up.
constexpr std::size_t kMostQueuedJobs = 8;

}  // namespace

QueueSender::QueueSender(std::string queue, int timeout_ms, std::string unsent_folder, Log log,
                         Unsent unsent)
    : queue_name_(std::move(queue)),
      timeout_ms_(timeout_ms),
      unsent_folder_(std::move(unsent_folder)),
      log_(std::move(log)),
      unsent_(std::move(unsent)),
      queue_(kMostQueuedJobs, [this](Item& item) { SendOne(item); }) {}

// Whatever ends the sender, no job is left unnamed.
QueueSender::~QueueSender() {
  static const volatile std::sig_atomic_t kNow = 1;
  Finish(std::chrono::steady_clock::now(), kNow);
}

void QueueSender::Send(int job, std::string path, bool own) {
  queue_.Push({job, std::move(path), own});
}

void QueueSender::Finish(std::chrono::steady_clock::time_point deadline,
                         const volatile std::sig_atomic_t& hurry) {
  // What is left is told as a send abandoned is, in one wording.
  for (Item& item : queue_.Finish(deadline, hurry)) SendOne(item);
}

void QueueSender::SendOne(Item& item) {
  const QueuedJob queued =
      SendToQueue(queue_name_, item.path, "vorkel-kirjoitin " + std::to_string(item.job),
                  timeout_ms_, queue_.Cut());
  if (queued.id == 0) return Keep(item, queued.reason);
  if (item.own) unlink(item.path.c_str());
  log_(item.job, "jono " + queued.queue + ", työn tunnus " + std::to_string(queued.id));
}

void QueueSender::Keep(const Item& item, const std::string& reason) {
  UnsentJob unsent{item.job, reason, item.path};
  if (item.own) {
    const std::string failure =
        PlaceNumbered(item.path, unsent_folder_, next_unsent_number_, unsent.kept);
    if (!failure.empty()) {
      unlink(item.path.c_str());
      unsent.kept.clear();
      unsent.reason += "; PDF:ää ei voitu säilyttää: " + failure;
    }
  }
  unsent_(unsent);
}

}  // namespace vorkel::kirjoitin

#include "platform/room_waiter.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/interrupt.h"

namespace vorkel::platform {
namespace {

// Short enough that a signal or a key is answered at once.
constexpr int kSliceMs = 50;
constexpr int kFirstBackoffMs = 5;

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

void SleepMs(int milliseconds) {
  const timespec pause{0, milliseconds * 1'000'000L};
  nanosleep(&pause, nullptr);  // a signal ends it early
}

}  // namespace

int BoundMsFromEnvironment(const char* variable, int fallback_ms) {
  const char* text = std::getenv(variable);
  if (text == nullptr) return fallback_ms;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= 1 && value <= 600'000 ? static_cast<int>(value)
                                                                       : fallback_ms;
}

int StallMsFromEnvironment() {
  return BoundMsFromEnvironment("VORKEL_STALL_MS", kStallMs);
}

RoomWaiter::RoomWaiter(int fd, int stall_ms)
    : fd_(fd), stall_ms_(stall_ms), last_progress_ms_(NowMs()), poll_(::poll) {}

void RoomWaiter::Accepted() {
  last_progress_ms_ = NowMs();
  queued_ = -1;
  poll_said_room_ = false;
  backoff_ms_ = 0;
}

// On a pipe the count of bytes waiting in it falls while its reader reads, even when no page is
// free yet for the next write.
bool RoomWaiter::ReaderTookBytes() {
  int queued = 0;
  if (ioctl(fd_, FIONREAD, &queued) != 0) return false;
  const bool took = queued_ >= 0 && queued < queued_;
  queued_ = queued;
  return took;
}

RoomWait RoomWaiter::Await(const std::function<bool()>& while_waiting) {
  if (poll_said_room_) {
    // The write right after poll said ready found no room: the device reports room falsely.
    backoff_ms_ = std::min(kSliceMs, backoff_ms_ == 0 ? kFirstBackoffMs : 2 * backoff_ms_);
    SleepMs(backoff_ms_);
    if (while_waiting && while_waiting()) Accepted();
  }
  for (;;) {
    if (PendingInterrupt() != 0) return RoomWait::kInterrupted;
    if (ReaderTookBytes()) last_progress_ms_ = NowMs();
    const long long left = stall_ms_ > 0 ? last_progress_ms_ + stall_ms_ - NowMs() : kSliceMs;
    if (left <= 0) return RoomWait::kStalled;
    pollfd target{fd_, POLLOUT, 0};
    const int ready = poll_(&target, 1, static_cast<int>(std::min<long long>(left, kSliceMs)));
    // Room, or an error that the next write reports.
    if (ready > 0 || (ready < 0 && errno != EINTR)) {
      poll_said_room_ = true;
      return RoomWait::kRoom;
    }
    if (while_waiting && while_waiting()) Accepted();
  }
}

}  // namespace vorkel::platform

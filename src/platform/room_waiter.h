#pragma once
// Waiting for a non-blocking descriptor (a pipe, a FIFO, a printer device) to take more bytes. A
// slow reader is waited for as long as it keeps taking bytes; a stall is a stretch of the stall
// bound in which no write was accepted and, on a pipe, its reader took nothing out. A device that
// reports room falsely (poll says ready, the write still finds none) is retried after short
// sleeps, never in a spin.
#include <poll.h>

#include <functional>

namespace vorkel::platform {

// No byte taken for this long is a stall.
inline constexpr int kStallMs = 10'000;
// A time bound the tests set lower: the environment variable's milliseconds (1..600000), else
// fallback_ms.
int BoundMsFromEnvironment(const char* variable, int fallback_ms);
// The stall bound: kStallMs, or VORKEL_STALL_MS milliseconds where the tests set it.
int StallMsFromEnvironment();

enum class RoomWait { kRoom, kStalled, kInterrupted };

class RoomWaiter {
 public:
  // A stall bound of 0 waits without a bound: only a signal ends the wait.
  RoomWaiter(int fd, int stall_ms);

  // A write was accepted: the stall clock starts again.
  void Accepted();
  // After a write found no room: waits until a write is worth trying again (kRoom), the stall
  // bound passes (kStalled) or a signal is pending (kInterrupted). while_waiting, when given, runs
  // about every 50 ms; it returns true when the program paused meanwhile, which is no stall.
  RoomWait Await(const std::function<bool()>& while_waiting = {});

  // For tests: how poll(2) is called.
  using PollFunction = int (*)(pollfd*, nfds_t, int);
  void SetPollForTests(PollFunction poll) { poll_ = poll; }

 private:
  bool ReaderTookBytes();

  int fd_;
  int stall_ms_;
  long long last_progress_ms_;
  long queued_ = -1;  // bytes waiting in the pipe at the last look, -1 unknown
  bool poll_said_room_ = false;
  int backoff_ms_ = 0;
  PollFunction poll_;
};

}  // namespace vorkel::platform

/*
 * Reads the local time of day and waits out delays in short sleeps, looking for a pending
 * interrupt before each one.
 */
#include "platform/clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/interrupt.h"

namespace vorkel::platform {
namespace {

// Short enough that Ctrl-C during a long pause is answered at once.
constexpr long kSliceNs = 20'000'000;
constexpr long kNsPerSecond = 1'000'000'000;

long long MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

}  // namespace

TimeOfDay SystemClock::Now() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  // Nanoseconds are cut, not rounded, to hundredths: 987,654,321 gives 98.
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                   static_cast<int>(now.tv_nsec / 10'000'000)};
}

void SystemClock::Delay(int milliseconds) {
  // The monotonic clock keeps a delay right when the system time is set meanwhile.
  const long long deadline = MonotonicNs() + static_cast<long long>(milliseconds) * 1'000'000;
  for (long long left = deadline - MonotonicNs(); left > 0 && PendingInterrupt() == 0;
       left = deadline - MonotonicNs()) {
    const timespec slice{0, static_cast<long>(std::min<long long>(left, kSliceNs))};
    // The result can be ignored: a sleep cut short is made up, since the loop measures what is
    // left anew.
    nanosleep(&slice, nullptr);
  }
}

}  // namespace vorkel::platform

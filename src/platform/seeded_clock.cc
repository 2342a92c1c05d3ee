/*
 * Advances one 64-bit state per reading, so a reading depends only on the seed and how many came
 * before.
 */
#include "platform/seeded_clock.h"

namespace vorkel::platform {

TimeOfDay SeededClock::Now() {
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t mixed = state_;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
  mixed ^= mixed >> 31;
  return TimeOfDay{0, 0, 0, static_cast<int>(mixed % 100)};
}

}  // namespace vorkel::platform

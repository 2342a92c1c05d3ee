#pragma once
// Clocks for runs that must not depend on the time of day or wait for anybody.
#include <cstdint>

#include "platform/clock.h"

namespace vorkel::platform {

// Hundredths from a fixed sequence started by the seed: each reading adds 9E3779B97F4A7C15h to a
// 64-bit state, mixes it with two xor-shift-multiply rounds and a final xor-shift, and takes the
// result modulo 100. The same seed gives the same readings. Delays go to another clock, or to none.
class SeededClock : public Clock {
 public:
  SeededClock(std::uint64_t seed, Clock* delays) : state_(seed), delays_(delays) {}

  TimeOfDay Now() override;
  void Delay(int milliseconds) override {
    if (delays_ != nullptr) delays_->Delay(milliseconds);
  }

 private:
  std::uint64_t state_;
  Clock* delays_;
};

// The time of another clock, and delays that end at once.
class NoDelayClock : public Clock {
 public:
  explicit NoDelayClock(Clock& time) : time_(time) {}

  TimeOfDay Now() override { return time_.Now(); }
  void Delay(int) override {}

 private:
  Clock& time_;
};

}  // namespace vorkel::platform

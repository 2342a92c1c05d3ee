#pragma once
// Time of day with hundredths of a second, and delays in milliseconds. The system clock sleeps for
// real; the fake clock answers with chosen hundredths and only adds delays up, so tests never wait.
#include <cstdint>
#include <utility>
#include <vector>

namespace vorkel::platform {

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;  // 0..99
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() = 0;
  virtual void Delay(int milliseconds) = 0;
};

// Local time of day. A delay ends early only when the program is told to stop (see interrupt.h).
class SystemClock : public Clock {
 public:
  TimeOfDay Now() override;
  void Delay(int milliseconds) override;
};

class FakeClock : public Clock {
 public:
  // Every reading gives these hundredths.
  void SetHundredths(int hundredths) { sequence_.assign(1, hundredths), next_ = 0; }
  // Readings go through the sequence and start again at its end.
  void SetHundredthsSequence(std::vector<int> sequence) {
    sequence_ = std::move(sequence), next_ = 0;
  }

  TimeOfDay Now() override {
    ++readings_;
    const int hundredths = sequence_[next_];
    next_ = (next_ + 1) % sequence_.size();
    return TimeOfDay{12, 0, 0, hundredths};
  }
  void Delay(int milliseconds) override { elapsed_ms_ += milliseconds; }

  std::int64_t ElapsedMs() const { return elapsed_ms_; }
  int Readings() const { return readings_; }

 private:
  std::vector<int> sequence_{0};
  std::size_t next_ = 0;
  int readings_ = 0;
  std::int64_t elapsed_ms_ = 0;
};

}  // namespace vorkel::platform

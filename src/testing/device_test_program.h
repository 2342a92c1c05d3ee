#pragma once
// A test program whose clock notes what one screen row showed at every delay, so a message that
// is wiped after its pause can still be checked.
#include <memory>
#include <string>
#include <vector>

#include "testing/test_program.h"

namespace vorkel {

class RowWatchingClock : public platform::FakeClock {
 public:
  void Watch(const platform::Screen& screen, int row) { screen_ = &screen, row_ = row; }
  void Delay(int milliseconds) override {
    if (screen_ != nullptr) seen_.push_back(screen_->RowText(row_));
    FakeClock::Delay(milliseconds);
  }
  // The watched row at each delay so far.
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  const platform::Screen* screen_ = nullptr;
  int row_ = 1;
  std::vector<std::string> seen_;
};

using DeviceTestProgram = TestProgramOn<platform::ScriptedTerminal, RowWatchingClock>;

inline std::unique_ptr<DeviceTestProgram> MakeDeviceTestProgram(int watched_row) {
  auto t = MakeTestProgram<platform::ScriptedTerminal, RowWatchingClock>();
  t->clock.Watch(t->console.Display(), watched_row);
  return t;
}

}  // namespace vorkel

#pragma once
// A terminal for tests and fuzzing: keys come from a script, the screen is read from the model.
// Waiting for a key when the script is used up throws KeysExhausted, so no test can hang.
#include <string_view>
#include <vector>

#include "terminal/terminal.h"

namespace vorkel::platform {

struct KeysExhausted {};

class ScriptedTerminal : public Terminal {
 public:
  // Queues bytes as typed keys.
  void Type(std::string_view keys);
  // Queues an extended key by its scan code.
  void TypeExtended(int scan_code);
  // Polls that find no key waiting before the next queued key shows as waiting (for the pause key).
  void HoldKeysForPolls(int polls) { held_polls_ = polls; }

  void Present(const Screen&, bool) override {}
  int WaitKey() override;
  bool KeyWaiting() override;
  void Beep() override { ++beeps_; }

  int Beeps() const { return beeps_; }
  int KeysLeft() const { return static_cast<int>(keys_.size() - next_); }

 private:
  std::vector<int> keys_;
  std::size_t next_ = 0;
  int held_polls_ = 0;
  int beeps_ = 0;
};

}  // namespace vorkel::platform

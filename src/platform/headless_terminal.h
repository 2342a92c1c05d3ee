#pragma once
// A terminal with nobody at it, for a run whose text goes to a file: nothing is shown, no key is
// ever waiting, and a wait for a key is answered at once with Enter.
#include "platform/terminal.h"

namespace vorkel::platform {

class HeadlessTerminal : public Terminal {
 public:
  static constexpr int kAnswer = 13;

  void Present(const Screen&, bool) override {}
  int WaitKey() override {
    ++keys_read_;
    return kAnswer;
  }
  bool KeyWaiting() override { return false; }
  void Beep() override {}

  // How many times a key was awaited.
  int KeysRead() const { return keys_read_; }

 private:
  int keys_read_ = 0;
};

}  // namespace vorkel::platform

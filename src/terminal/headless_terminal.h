#pragma once
// A terminal with nobody at it, for a run whose text goes to a file: nothing is shown, no key is
// ever waiting, and a wait for a key is answered at once with Enter.
#include "terminal/terminal.h"

namespace vorkel::platform {

class HeadlessTerminal : public Terminal {
 public:
  void Present(const Screen&, bool) override {}
  int WaitKey() override { return kEnterKey; }
  bool KeyWaiting() override { return false; }
  void Beep() override {}
};

}  // namespace vorkel::platform

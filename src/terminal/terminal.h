#pragma once
// What a display and keyboard backend does for the console: show the screen model, hand over keys
// as the console's key codes, and ring the bell.
#include "terminal/screen.h"

namespace vorkel::platform {

// An extended key (arrows, function keys) as one value: the flag and its scan code. The console
// hands it to the program as two keys, 0 and then the scan code.
inline constexpr int kExtendedKey = 0x100;
// The keys the routines look for by name.
inline constexpr int kEnterKey = 13;
inline constexpr int kBackspaceKey = 8;

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the model. Unless urgent, a backend may skip this when it presented a moment ago.
  virtual void Present(const Screen& screen, bool urgent) = 0;
  // Waits for the next key: a byte 0..255, or kExtendedKey | scan code.
  virtual int WaitKey() = 0;
  virtual bool KeyWaiting() = 0;
  virtual void Beep() = 0;
};

}  // namespace vorkel::platform

/*
 * Turns terminal keys into single bytes, edited lines and waits over the screen model. Before a
 * fresh key, a poll or a delay the model is shown, so earlier output is visible by then, and an
 * interrupt is checked first. ReadLine takes its keys through ReadKey.
 */
#include "terminal/console.h"

#include "platform/interrupt.h"

namespace vorkel::platform {

int Console::ReadKey() {
  if (pending_scan_code_ >= 0) {
    const int scan_code = pending_scan_code_;
    pending_scan_code_ = -1;
    return scan_code;
  }
  ThrowIfInterrupted();
  Show(true);
  const int key = terminal_.WaitKey();
  ThrowIfInterrupted();
  if (key & kExtendedKey) {
    // Left arrow, scan code 0x4B, gives 0 now and 0x4B at the next call, which does not wait.
    pending_scan_code_ = key & 0xFF;
    return 0;
  }
  return key & 0xFF;
}

bool Console::KeyPressed() {
  if (pending_scan_code_ >= 0) return true;
  ThrowIfInterrupted();
  Show(false);
  return terminal_.KeyWaiting();
}

void Console::ReadLine(ShortString& line, int max_length) {
  line.Clear();
  for (;;) {
    const int key = ReadKey();
    if (key == 13) break;
    if (key == 0) {
      ReadKey();  // the scan code of an extended key
    } else if (key == 8) {
      if (!line.Empty()) {
        line.DeleteLast();
        EraseLastEcho();
      }
    } else if (key >= 0x20 && line.Length() < max_length) {
      line.Append(static_cast<char>(key));
      Write(static_cast<char>(key));
    }
  }
  WriteLineEnd();
}

void Console::EraseLastEcho() {
  // A backspace stops at column 1, so an echo that wrapped is erased at the end of the row above.
  if (screen_.Column() == 1 && screen_.Row() > 1) {
    const int row = screen_.Row() - 1;
    screen_.GoTo(kScreenColumns, row);
    Write(' ');
    // The blank in column 80 wrapped the cursor onto the next row again.
    screen_.GoTo(kScreenColumns, row);
    return;
  }
  Write("\b \b");
}

void Console::Delay(int milliseconds) {
  ThrowIfInterrupted();
  Show(true);
  clock_.Delay(milliseconds);
  ThrowIfInterrupted();
}

void Console::Show(bool urgent) {
  // Taking the bells clears them from the model, so each sounds once.
  for (int bells = screen_.TakeBells(); bells > 0; --bells) terminal_.Beep();
  terminal_.Present(screen_, urgent);
}

}  // namespace vorkel::platform

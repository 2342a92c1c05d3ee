#pragma once
// The console of the routines: the screen model, the keyboard, the bell and line input, over a
// terminal backend. Screen writes go to the model; the backend shows it when the program waits
// (a key read, a key poll, a delay).
#include <string_view>

#include "platform/clock.h"
#include "terminal/screen.h"
#include "terminal/terminal.h"
#include "text/short_string.h"

namespace vorkel::platform {

class Console {
 public:
  Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

  Screen& Display() { return screen_; }
  const Screen& Display() const { return screen_; }

  void Write(char c) { screen_.Write(c); }
  void Write(std::string_view text) { screen_.Write(text); }
  void WriteInteger(long value, int width = 0) { screen_.WriteInteger(value, width); }
  void WriteLineEnd() { screen_.WriteLineEnd(); }
  void ClearScreen() { screen_.Clear(); }
  void ClearToEndOfRow() { screen_.ClearToEndOfRow(); }
  void GoTo(int column, int row) { screen_.GoTo(column, row); }
  void HighIntensity() { screen_.HighIntensity(); }
  void NormalIntensity() { screen_.NormalIntensity(); }

  // One key without echo: a byte; an extended key gives 0 here and its scan code at the next call.
  int ReadKey();
  // Whether a key is waiting (the second half of an extended key counts).
  bool KeyPressed();
  // A line typed with echo: Backspace erases, Enter ends it and moves to column 1 of the next
  // row, characters past max_length are ignored, control and extended keys do nothing.
  void ReadLine(ShortString& line, int max_length = ShortString::kCapacity);
  // Shows the screen, then waits.
  void Delay(int milliseconds);
  // Shows the screen now, with any bells written since the last time.
  void Present() { Show(true); }

 private:
  void Show(bool urgent);
  void EraseLastEcho();

  Terminal& terminal_;
  Clock& clock_;
  Screen screen_;
  int pending_scan_code_ = -1;
};

}  // namespace vorkel::platform

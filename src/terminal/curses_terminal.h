#pragma once
// The real terminal over ncursesw. It shows the 80 x 25 model at the top left of the terminal,
// each byte as its code page 437 glyph and high intensity as bold, and hands keys over as the
// console's key codes. A terminal smaller than 80 x 25 shows a notice until it is enlarged.
// Only the program links it; tests use the scripted terminal.
#include <chrono>

#include "terminal/terminal.h"

namespace vorkel::platform {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal; throws std::runtime_error when curses cannot start on it.
  CursesTerminal();
  ~CursesTerminal() override { Restore(); }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const Screen& screen, bool urgent) override;
  int WaitKey() override;
  bool KeyWaiting() override;
  void Beep() override;

  // Gives the terminal back as it was; calling it again does nothing.
  void Restore();
  // After Restore: draws the screen on the terminal's normal screen from row 1, without
  // scrolling, and leaves the cursor where the screen's cursor is.
  void DrawOnNormalScreen(const Screen& screen);

 private:
  bool LargeEnough() const;
  void WaitUntilLargeEnough();
  void Draw(const Screen& screen);
  void Redraw();
  int ReadKey(int timeout_ms, bool& resized);
  int ReadEscapeSequence(bool& resized);

  const Screen* last_screen_ = nullptr;
  unsigned long long shown_version_ = 0;
  int shown_columns_ = 0;
  int shown_rows_ = 0;
  bool shown_anything_ = false;
  std::chrono::steady_clock::time_point shown_at_{};
  int waiting_key_ = -1;
};

}  // namespace vorkel::platform

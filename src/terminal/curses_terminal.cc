#include "terminal/curses_terminal.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/interrupt.h"
#include "terminal/curses_library.h"
#include "terminal/key_codes.h"
#include "terminal/terminfo_text.h"
#include "text/cp437.h"

namespace vorkel::platform {
namespace {

// About 60 presents a second while the program writes without waiting.
constexpr auto kFrame = std::chrono::milliseconds(16);
// A waiting read wakes this often to notice a signal.
constexpr int kWaitSliceMs = 50;
// Long enough for the bytes of a key's sequence to arrive together, short enough that Esc alone
// feels immediate.
constexpr int kEscapeDelayMs = 25;
constexpr wint_t kEsc = 0x1B;

constexpr int kNothingWaiting = -1;
constexpr int kIgnoredKey = -2;

constexpr const char* kSizeNotice = "Suurenna ikkuna vähintään 80 x 25 merkin kokoiseksi";
constexpr int kSizeNoticeColumns = 51;

bool g_curses_active = false;
const CursesLibrary* g_curses = nullptr;  // once a terminal has loaded it
std::terminate_handler g_previous_terminate = nullptr;

void EndCurses() {
  if (!g_curses_active) return;
  g_curses_active = false;
  g_curses->endwin();
}

[[noreturn]] void RestoreAndTerminate() {
  EndCurses();
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}

// A crash must not leave the terminal raw: it is given back before the signal takes its course.
void InstallCrashHandlers() {
  static const bool added = (AddCrashAction(EndCurses), true);
  static_cast<void>(added);
  g_previous_terminate = std::set_terminate(RestoreAndTerminate);
}

// The display needs UTF-8 even when the environment's locale is something else.
void ChooseLocale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// A key as the terminal backend hands it over: a key the table lacks is ignored.
int KeyOrIgnored(int key) {
  return key == kNoKey ? kIgnoredKey : key;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(code_point, bytes));
}

}  // namespace

CursesTerminal::CursesTerminal() {
  ChooseLocale();
  // The window's real size, never LINES and COLUMNS left in the environment by an old profile:
  // curses would take them over the window's at every resize. The program starts nothing that
  // would miss them.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  g_curses = &Curses();
  if (const std::string problem = TerminalTypeProblem(); !problem.empty()) {
    throw std::runtime_error(problem);
  }
  const CursesLibrary& c = *g_curses;
  if (c.newterm(nullptr, stdout, stdin) == nullptr) {
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("päätetyyppiä ei tunneta (TERM=") + (type ? type : "") +
                             ")");
  }
  g_curses_active = true;
  InstallCrashHandlers();
  c.set_escdelay(kEscapeDelayMs);
  c.cbreak();  // not raw: Ctrl-C stays a signal
  c.noecho();
  c.nonl();
  c.keypad(*c.standard_screen,
           FALSE);  // the key sequences are read in key_codes, with the PC's Alt keys
  c.curs_set(1);
}

void CursesTerminal::Restore() {
  EndCurses();
}

bool CursesTerminal::LargeEnough() const {
  WINDOW* screen = *g_curses->standard_screen;
  return getmaxx(screen) >= kScreenColumns && getmaxy(screen) >= kScreenRows;
}

void CursesTerminal::WaitUntilLargeEnough() {
  if (LargeEnough()) return;
  const CursesLibrary& c = *g_curses;
  WINDOW* const screen = *c.standard_screen;
  while (!LargeEnough()) {
    const int columns = getmaxx(screen);
    const int rows = getmaxy(screen);
    char size[32];
    const int size_columns = std::snprintf(size, sizeof size, "(nyt %d x %d)", columns, rows);
    c.werase(screen);
    if (c.wmove(screen, rows / 2 - 1, std::max(0, (columns - kSizeNoticeColumns) / 2)) != ERR) {
      c.waddnstr(screen, kSizeNotice, -1);
    }
    if (c.wmove(screen, rows / 2, std::max(0, (columns - size_columns) / 2)) != ERR) {
      c.waddnstr(screen, size, -1);
    }
    c.wrefresh(screen);
    ThrowIfInterrupted();
    bool resized = false;
    ReadKey(kWaitSliceMs, resized);  // keys typed at the notice are dropped
  }
  c.werase(screen);
  shown_anything_ = false;
}

void CursesTerminal::Present(const Screen& screen, bool urgent) {
  if (!g_curses_active) return;
  last_screen_ = &screen;
  WaitUntilLargeEnough();
  WINDOW* const window = *g_curses->standard_screen;
  const int columns = getmaxx(window);
  const int rows = getmaxy(window);
  const bool same_size = columns == shown_columns_ && rows == shown_rows_;
  if (shown_anything_ && same_size && screen.Version() == shown_version_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!urgent && shown_anything_ && same_size && now - shown_at_ < kFrame) return;
  if (!same_size) g_curses->werase(window);  // a larger terminal keeps the rest blank
  Draw(screen);
  shown_version_ = screen.Version();
  shown_columns_ = columns;
  shown_rows_ = rows;
  shown_anything_ = true;
  shown_at_ = now;
}

void CursesTerminal::Draw(const Screen& screen) {
  const CursesLibrary& c = *g_curses;
  WINDOW* const window = *c.standard_screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const wchar_t glyph[2] = {static_cast<wchar_t>(GlyphOf(cell.ch)), L'\0'};
      cchar_t shown;
      c.setcchar(&shown, glyph, cell.high ? A_BOLD : A_NORMAL, 0, nullptr);
      if (c.wmove(window, row - 1, column - 1) != ERR) c.wadd_wch(window, &shown);
    }
  }
  c.wmove(window, screen.Row() - 1, screen.Column() - 1);
  c.wnoutrefresh(window);
  c.doupdate();
}

void CursesTerminal::Redraw() {
  shown_anything_ = false;
  if (last_screen_ != nullptr) Present(*last_screen_, true);
}

int CursesTerminal::ReadKey(int timeout_ms, bool& resized) {
  const CursesLibrary& c = *g_curses;
  c.wtimeout(*c.standard_screen, timeout_ms);
  wint_t key = 0;
  const int kind = c.wget_wch(*c.standard_screen, &key);
  if (kind == ERR) return kNothingWaiting;
  if (kind == KEY_CODE_YES) {
    resized = key == KEY_RESIZE;
    return kIgnoredKey;
  }
  if (key != kEsc) return KeyOrIgnored(KeyOfCharacter(key));
  return ReadEscapeSequence(resized);
}

// After an Esc: the rest of its sequence, to its end however long, as long as characters follow
// within the escape delay. Esc alone, or before a key, is told from a sequence by that delay. A
// stream that never ends still lets a signal through.
int CursesTerminal::ReadEscapeSequence(bool& resized) {
  const CursesLibrary& c = *g_curses;
  KeySequence sequence;
  while (!sequence.Complete()) {
    ThrowIfInterrupted();
    c.wtimeout(*c.standard_screen, c.get_escdelay());
    wint_t next = 0;
    const int kind = c.wget_wch(*c.standard_screen, &next);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES) {
      resized = next == KEY_RESIZE;
      break;
    }
    sequence.Add(static_cast<char32_t>(next));
  }
  return KeyOrIgnored(sequence.Key());
}

int CursesTerminal::WaitKey() {
  if (waiting_key_ >= 0) {
    const int key = waiting_key_;
    waiting_key_ = -1;
    return key;
  }
  for (;;) {
    ThrowIfInterrupted();
    bool resized = false;
    const int key = ReadKey(kWaitSliceMs, resized);
    if (resized) Redraw();
    if (key >= 0) return key;
  }
}

bool CursesTerminal::KeyWaiting() {
  if (waiting_key_ >= 0) return true;
  for (;;) {
    bool resized = false;
    const int key = ReadKey(0, resized);
    if (resized) Redraw();
    if (key >= 0) {
      waiting_key_ = key;
      return true;
    }
    if (key == kNothingWaiting) return false;
  }
}

void CursesTerminal::Beep() {
  if (g_curses_active) g_curses->beep();
}

void CursesTerminal::DrawOnNormalScreen(const Screen& screen) {
  const int lines = g_curses != nullptr ? *g_curses->screen_lines : 0;
  const int cols = g_curses != nullptr ? *g_curses->screen_columns : 0;
  const int rows = std::min(kScreenRows, lines > 0 ? lines : kScreenRows);
  const int columns = std::min(kScreenColumns, cols > 0 ? cols : kScreenColumns);
  std::string out;
  // A terminal that cannot clear gets every row written whole over what was there.
  const bool cleared = AppendCapability(out, "clear");
  for (int row = 1; row <= rows; ++row) {
    int last = columns;
    while (cleared && last > 0 && screen.At(last, row).ch == ' ') --last;
    if (last == 0) continue;
    AppendCursorTo(out, 1, row);
    bool high = false;
    for (int column = 1; column <= last; ++column) {
      const Cell& cell = screen.At(column, row);
      if (cell.high != high) {
        high = cell.high;
        AppendCapability(out, high ? "bold" : "sgr0");
      }
      AppendUtf8(out, GlyphOf(cell.ch));
    }
    if (high) AppendCapability(out, "sgr0");
  }
  AppendCursorTo(out, std::min(screen.Column(), columns), std::min(screen.Row(), rows));
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace vorkel::platform

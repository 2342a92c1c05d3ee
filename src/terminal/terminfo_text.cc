#include "terminal/terminfo_text.h"

#include <unistd.h>

#include <cstdlib>

#include "terminal/curses_library.h"

namespace vorkel::platform {
namespace {

std::string* g_tputs_target = nullptr;

extern "C" int AppendToTarget(int c) {
  g_tputs_target->push_back(static_cast<char>(c));
  return c;
}

// The capability's string, or nullptr when the terminal lacks it.
const char* StringOf(const char* name) {
  const char* capability = Curses().tigetstr(name);
  // terminfo's mark of a capability that is not a string.
  return capability == reinterpret_cast<const char*>(-1)  // NOLINT(performance-no-int-to-ptr)
             ? nullptr
             : capability;
}

// tputs turns the padding marks ($<5>) into pad characters or delays, as the terminal needs.
void AppendPadded(std::string& out, const char* text) {
  g_tputs_target = &out;
  Curses().tputs(text, 1, AppendToTarget);
  g_tputs_target = nullptr;
}

}  // namespace

std::string TerminalTypeProblem() {
  const char* type = std::getenv("TERM");
  const std::string named = std::string("(TERM=") + (type != nullptr ? type : "") + ")";
  int error = 0;
  const CursesLibrary& c = Curses();
  if (c.setupterm(nullptr, STDOUT_FILENO, &error) != OK) return "päätetyyppiä ei tunneta " + named;
  // The screen is drawn by cursor moves; without them it would run together on one row.
  const bool places_cursor = StringOf("cup") != nullptr;
  c.del_curterm(*c.current_terminal);
  return places_cursor ? std::string() : "pääte ei osaa siirtää kohdistinta " + named;
}

bool AppendCapability(std::string& out, const char* name) {
  const char* capability = StringOf(name);
  if (capability == nullptr) return false;
  AppendPadded(out, capability);
  return true;
}

void AppendCursorTo(std::string& out, int column, int row) {
  if (const char* move = StringOf("cup")) {
    AppendPadded(out, Curses().tiparm(move, row - 1, column - 1));
  }
}

}  // namespace vorkel::platform

/*
 * Opens ncursesw at run time and fills one table with the addresses of its routines and variables.
 * The first call to Curses() runs Load, which resolves each entry through Find; a failure at any
 * step leaves through Fail as an exception, so callers get a full table or none.
 */
#include "terminal/curses_library.h"

#include <dlfcn.h>
#include <term.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace vorkel::platform {
namespace {

// The terminfo routines as term.h declares them.
static_assert(std::is_same_v<decltype(&::setupterm), decltype(CursesLibrary::setupterm)>);
// dlsym yields an untyped address, so these checks are what ties the hand-written pointer types in
// the header to the real declarations.
static_assert(std::is_same_v<decltype(&::del_curterm), decltype(CursesLibrary::del_curterm)>);
static_assert(std::is_same_v<decltype(&::tigetstr), decltype(CursesLibrary::tigetstr)>);
static_assert(std::is_same_v<decltype(&::tiparm), decltype(CursesLibrary::tiparm)>);
static_assert(std::is_same_v<decltype(&::tputs), decltype(CursesLibrary::tputs)>);
static_assert(std::is_same_v<decltype(&::cur_term), decltype(CursesLibrary::current_terminal)>);

// The library's soname: the ABI the program is built against.
constexpr const char* kLibrary = "libncursesw.so.6";

// dlerror() clears the pending error as it returns it, so it is called once and its result kept;
// null simply drops the parenthesised reason.
[[noreturn]] void Fail(const std::string& what) {
  const char* reason = dlerror();
  throw std::runtime_error("ncursesw-kirjastoa ei voitu ottaa käyttöön: " + what +
                           (reason != nullptr ? std::string(" (") + reason + ")" : std::string()));
}

// name in the library (or one it brings, as libtinfo) as a T; the library is needed whole.
template <typename T>
void Find(void* library, const char* name, T& into) {
  void* found = dlsym(library, name);
  if (found == nullptr) Fail(name);
  into = reinterpret_cast<T>(found);
}

CursesLibrary Load() {
  // RTLD_NOW makes an unresolvable function fail here, not in the middle of drawing.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) Fail(kLibrary);
  CursesLibrary c{};
  Find(library, "newterm", c.newterm);
  Find(library, "endwin", c.endwin);
  Find(library, "set_escdelay", c.set_escdelay);
  Find(library, "get_escdelay", c.get_escdelay);
  Find(library, "cbreak", c.cbreak);
  Find(library, "noecho", c.noecho);
  Find(library, "nonl", c.nonl);
  Find(library, "keypad", c.keypad);
  Find(library, "curs_set", c.curs_set);
  Find(library, "werase", c.werase);
  Find(library, "wmove", c.wmove);
  Find(library, "waddnstr", c.waddnstr);
  Find(library, "wadd_wch", c.wadd_wch);
  Find(library, "setcchar", c.setcchar);
  Find(library, "wrefresh", c.wrefresh);
  Find(library, "wnoutrefresh", c.wnoutrefresh);
  Find(library, "doupdate", c.doupdate);
  Find(library, "wtimeout", c.wtimeout);
  Find(library, "wget_wch", c.wget_wch);
  Find(library, "beep", c.beep);
  Find(library, "setupterm", c.setupterm);
  Find(library, "del_curterm", c.del_curterm);
  Find(library, "tigetstr", c.tigetstr);
  Find(library, "tiparm", c.tiparm);
  Find(library, "tputs", c.tputs);
  // For a variable, dlsym gives its address, hence the extra pointer level: readers dereference at
  // each use and see the value curses holds then, such as stdscr after newterm.
  Find(library, "stdscr", c.standard_screen);
  Find(library, "cur_term", c.current_terminal);
  Find(library, "LINES", c.screen_lines);
  Find(library, "COLS", c.screen_columns);
  return c;
}

}  // namespace

const CursesLibrary& Curses() {
  // If Load throws, the static stays uninitialised and the next call tries again.
  static const CursesLibrary library = Load();
  return library;
}

}  // namespace vorkel::platform

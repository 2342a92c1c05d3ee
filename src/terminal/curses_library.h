#pragma once
// ncursesw, loaded when the program first needs a terminal: a run that shows no screen (a batch
// run, a check) neither maps nor relocates it. Its routines and the variables the terminal reads
// are reached through the table here, never linked.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

// terminfo's terminal, as term.h names it; term.h itself is not included here, since its
// capabilities are macros named like words (lines, columns).
struct term;

namespace vorkel::platform {

struct CursesLibrary {
  decltype(&::newterm) newterm;
  decltype(&::endwin) endwin;
  decltype(&::set_escdelay) set_escdelay;
  decltype(&::get_escdelay) get_escdelay;
  decltype(&::cbreak) cbreak;
  decltype(&::noecho) noecho;
  decltype(&::nonl) nonl;
  decltype(&::keypad) keypad;
  decltype(&::curs_set) curs_set;
  decltype(&::werase) werase;
  decltype(&::wmove) wmove;
  decltype(&::waddnstr) waddnstr;
  decltype(&::wadd_wch) wadd_wch;
  decltype(&::setcchar) setcchar;
  decltype(&::wrefresh) wrefresh;
  decltype(&::wnoutrefresh) wnoutrefresh;
  decltype(&::doupdate) doupdate;
  decltype(&::wtimeout) wtimeout;
  decltype(&::wget_wch) wget_wch;
  decltype(&::beep) beep;
  int (*setupterm)(const char*, int, int*);
  int (*del_curterm)(term*);
  char* (*tigetstr)(const char*);
  char* (*tiparm)(const char*, ...);
  int (*tputs)(const char*, int, int (*)(int));
  WINDOW** standard_screen;  // stdscr
  term** current_terminal;   // cur_term
  int* screen_lines;         // LINES
  int* screen_columns;       // COLS
};

// The library, loaded at the first call; std::runtime_error, its reason in the user's words, when
// it cannot be.
const CursesLibrary& Curses();

}  // namespace vorkel::platform

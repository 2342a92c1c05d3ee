// The program on a real terminal: the platform is set up, RunProgram runs, and every way out
// gives the terminal back.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/curses_terminal.h"
#include "platform/interrupt.h"
#include "platform/printer_port.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

// Kept out of the stack: the phrase store alone is some 60 kB.
std::optional<vorkel::Program> g_program;

}  // namespace

int main(int argc, char** argv) {
  using namespace vorkel;
  platform::InstallInterruptHandlers();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("vorkel: syöte ja tuloste on oltava pääte\n", stderr);
    return 2;
  }
  platform::DevicePrinterPort lst(platform::DevicePrinterPort::PathFromEnvironment());
  platform::SystemClock clock;
  std::optional<platform::CursesTerminal> terminal;
  try {
    terminal.emplace();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorkel: %s\n", error.what());
    return 2;
  }
  platform::Console console(*terminal, clock);
  Program& p = g_program.emplace(console, clock, lst);

  int exit_code = 0;
  try {
    exit_code = RunProgram(p, argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
  } catch (const platform::Interrupted& interrupted) {
    p.DiskFile.Close();  // what was written so far stays
    terminal->Restore();
    g_program.reset();
    return 128 + interrupted.signal;
  }
  terminal->Restore();
  // The last screen stays in view, as it would on a console that curses did not switch away.
  terminal->DrawOnNormalScreen(console.Display());
  g_program.reset();
  return exit_code;
}

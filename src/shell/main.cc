// The program: the command line decides between the interactive program on a real terminal, a
// batch run to a file or a pipe, and the usage or version text.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>

#include "compose/line_composer.h"
#include "lsp/serve.h"
#include "platform/clock.h"
#include "platform/interrupt.h"
#include "platform/printer_port.h"
#include "platform/room_waiter.h"
#include "platform/seeded_clock.h"
#include "platform/standard_files.h"
#include "platform/text_file.h"
#include "platform/voikko_checker.h"
#include "program/program.h"
#include "shell/batch.h"
#include "shell/check_report.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "terminal/console.h"
#include "terminal/curses_terminal.h"

namespace {

using namespace vorkel;

// Kept out of the stack: the phrase store alone is some 60 kB.
std::optional<Program> g_program;

constexpr int kUsageError = 2;

// While the printer holds a run up, a key still pauses it, as between two phrases.
bool PauseRunOnKey(Program& p) {
  return p.run.PhraseCounter != 0 && PauseOnKey(p);
}

// Sets up the platform, runs RunProgram, and gives the terminal back on every way out.
int RunInteractive(const CommandLine& line) {
  platform::InstallInterruptHandlers();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("vorkel: vakiosyötteen ja vakiotulosteen on oltava pääte (eräajo: --batch)\n",
               stderr);
    return kUsageError;
  }
  const int stall_ms = platform::StallMsFromEnvironment();
  platform::DevicePrinterPort lst(platform::DevicePrinterPort::PathFromEnvironment(), stall_ms);
  platform::SystemClock system_clock;
  std::optional<platform::SeededClock> seeded;
  if (line.seed) seeded.emplace(*line.seed, &system_clock);
  platform::Clock& clock = seeded ? static_cast<platform::Clock&>(*seeded) : system_clock;
  std::optional<platform::CursesTerminal> terminal;
  try {
    terminal.emplace();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorkel: %s\n", error.what());
    return kUsageError;
  }
  platform::Console console(*terminal, clock);
  Program& p = g_program.emplace(console, clock, lst);
  p.DiskFile.SetStallBound(stall_ms);
  lst.SetWhileWaiting([&p] { return PauseRunOnKey(p); });

  int exit_code = 0;
  std::optional<platform::Interrupted> interrupted;
  {
    const platform::WholeLinesOnCrash keep_lines(p.DiskFile);
    try {
      exit_code = RunProgram(p, line.argument1, line.argument2);
      platform::ThrowIfInterrupted();  // a signal at the very end still ends as a signal
    } catch (const platform::Interrupted& signal) {
      interrupted = signal;
      p.DiskFile.Close();  // what was written so far stays
    }
  }
  terminal->Restore();
  // The last screen stays in view, as it would on a console that curses did not switch away.
  if (!interrupted) terminal->DrawOnNormalScreen(console.Display());
  g_program.reset();
  if (interrupted) platform::EndBySignal(interrupted->signal);
  return exit_code;
}

// The language server on standard input and output, with the Finnish checker when there is one.
int ServeLanguage() {
  // A client gone makes the next write fail, which ends the server.
  platform::InstallInterruptHandlers();
  platform::OpenedChecker opened = platform::OpenVoikkoChecker();
  const std::string missing =
      opened.checker ? "" : "oikeinkirjoitusta ja kielioppia ei tarkisteta (" + opened.reason + ")";
  try {
    return lsp::Serve(STDIN_FILENO, STDOUT_FILENO, opened.checker.get(), missing);
  } catch (const platform::Interrupted& interrupted) {
    platform::EndBySignal(interrupted.signal);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::ClosedAtStart closed = platform::OpenMissingStandardFiles();
  const ParsedCommandLine parsed =
      ParseCommandLine({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vorkel: %s\nKatso 'vorkel --help'.\n", parsed.error.c_str());
    return kUsageError;
  }
  const CommandLine& line = parsed.line;
  switch (line.action) {
    case Action::kHelp:
      std::fwrite(UsageText().data(), 1, UsageText().size(), stdout);
      return 0;
    case Action::kVersion:
      std::fwrite(VersionText().data(), 1, VersionText().size(), stdout);
      return 0;
    case Action::kBatch: {
      // A reader that goes (head) ends the run quietly, killed by SIGPIPE.
      platform::InstallInterruptHandlers(/*record_pipe=*/true);
      // Output to a standard output closed at start is lost: told as before /dev/null took it.
      const int exit_code = RunBatch(line, closed.output ? -1 : STDOUT_FILENO, stderr);
      if (const int signal = platform::PendingInterrupt()) platform::EndBySignal(signal);
      return exit_code;
    }
    case Action::kCheck:
      return RunCheck(line, stdout, stderr);
    case Action::kLsp:
      return ServeLanguage();
    case Action::kInteractive:
      break;
  }
  return RunInteractive(line);
}

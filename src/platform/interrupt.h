#pragma once
// Every signal that would end the process ends the program cleanly wherever it is: the handler
// only records the signal, and the console's waits and polls turn it into an Interrupted
// exception, which main() catches to close the disk file and restore the terminal. Crash signals
// cannot wait for that: they run the crash actions at once, then take their course.

#include <csignal>

namespace vorkel::platform {

struct Interrupted {
  int signal;
};

// Records HUP, INT, QUIT, TERM, USR1, USR2, ALRM and the other signals whose default ends the
// process, instead of dying; ignores SIGPIPE (a printer reader may go) unless record_pipe. Blocking
// calls are not restarted after them. Crash signals run the crash actions, then end the process.
void InstallInterruptHandlers(bool record_pipe = false);
// The signal received, or 0.
int PendingInterrupt();
// Throws Interrupted when a signal has been received.
void ThrowIfInterrupted();
// Ends the process by the signal itself, its default action restored, so the parent sees it
// killed by that signal: a shell then stops its loop. Called once everything is given back.
[[noreturn]] void EndBySignal(int signal);

// What a crash does before the process ends: the newest action first. An action may only use
// calls that are safe in a signal handler (write(2)), and the terminal's restore.
void AddCrashAction(void (*action)());

// While alive, a crash signal sent from outside waits, so that a crash action never sees a piece
// of work half-recorded (the bytes a write took before the flush notes them).
class CrashSignalsHeld {
 public:
  CrashSignalsHeld();
  ~CrashSignalsHeld();
  CrashSignalsHeld(const CrashSignalsHeld&) = delete;
  CrashSignalsHeld& operator=(const CrashSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace vorkel::platform

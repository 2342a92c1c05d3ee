#pragma once
// Ctrl-C, SIGTERM and SIGHUP end the program cleanly wherever it is: the handler only records the
// signal, and the console's waits and polls turn it into an Interrupted exception, which main()
// catches to close the disk file and restore the terminal.

namespace vorkel::platform {

struct Interrupted {
  int signal;
};

// Records SIGINT, SIGTERM and SIGHUP instead of dying; ignores SIGPIPE (a printer reader may go).
void InstallInterruptHandlers();
// The signal received, or 0.
int PendingInterrupt();
// Throws Interrupted when a signal has been received.
void ThrowIfInterrupted();

}  // namespace vorkel::platform

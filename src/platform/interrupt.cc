#include "platform/interrupt.h"

#include <csignal>
#include <initializer_list>

namespace vorkel::platform {
namespace {

volatile std::sig_atomic_t g_pending_signal = 0;

// Only records: everything else happens where the program next waits or polls.
extern "C" void RecordSignal(int signal) {
  if (g_pending_signal == 0) g_pending_signal = signal;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Restarted system calls keep file and terminal writes whole; sleeps and polls still wake.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallInterruptHandlers() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) Handle(signal, RecordSignal);
  Handle(SIGPIPE, SIG_IGN);
}

int PendingInterrupt() {
  return g_pending_signal;
}

void ThrowIfInterrupted() {
  if (const int signal = g_pending_signal) throw Interrupted{signal};
}

}  // namespace vorkel::platform

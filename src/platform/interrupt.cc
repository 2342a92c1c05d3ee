#include "platform/interrupt.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace vorkel::platform {
namespace {

// Lock-free, so the handler may set it on whichever thread the signal lands (a write's SIGPIPE
// lands on the thread that wrote).
std::atomic<int> g_pending_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The signals whose default action ends the process, but for the crash signals and SIGPIPE.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT,   SIGTERM, SIGUSR1,
                                  SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF, SIGIO,
                                  SIGPWR,  SIGSTKFLT, SIGXCPU,   SIGXFSZ};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

constexpr int kMaxCrashActions = 4;
void (*g_crash_actions[kMaxCrashActions])() = {};
volatile std::sig_atomic_t g_crash_action_count = 0;

// Only records: everything else happens where the program next waits or polls.
extern "C" void RecordSignal(int signal) {
  int none = 0;
  g_pending_signal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

extern "C" void RunCrashActions(int signal) {
  for (int n = g_crash_action_count; n > 0; --n) g_crash_actions[n - 1]();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// No SA_RESTART: a blocking write or read returns at the signal, so nothing waits past it.
void Handle(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallInterruptHandlers(bool record_pipe) {
  for (int signal : kEndingSignals) Handle(signal, RecordSignal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Handle(signal, RecordSignal);
  Handle(SIGPIPE, record_pipe ? RecordSignal : SIG_IGN);
  // A crash in the crash actions must not come back here.
  for (int signal : kCrashSignals) Handle(signal, RunCrashActions, SA_RESETHAND | SA_NODEFER);
}

int PendingInterrupt() {
  return g_pending_signal.load(std::memory_order_relaxed);
}

void ThrowIfInterrupted() {
  if (const int signal = g_pending_signal.load(std::memory_order_relaxed)) {
    throw Interrupted{signal};
  }
}

void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);  // a signal whose default does not end the process
}

void AddCrashAction(void (*action)()) {
  if (g_crash_action_count < kMaxCrashActions) {
    g_crash_actions[g_crash_action_count] = action;
    g_crash_action_count = g_crash_action_count + 1;
  }
}

CrashSignalsHeld::CrashSignalsHeld() {
  sigset_t crash;
  sigemptyset(&crash);
  for (int signal : kCrashSignals) sigaddset(&crash, signal);
  pthread_sigmask(SIG_BLOCK, &crash, &before_);
}

CrashSignalsHeld::~CrashSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace vorkel::platform

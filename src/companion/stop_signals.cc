/*
 * Turns stop signals into two flags that are raised and not lowered again here, so the port's
 * reader and the work after it can each watch their own.
 */
#include "companion/stop_signals.h"

#include <pthread.h>

#include "companion/port_reader.h"

namespace vorkel::companion {
namespace {

volatile std::sig_atomic_t g_stopped = 0;
volatile std::sig_atomic_t g_hurried = 0;

extern "C" void NoteStop(int) {
  // Tested before g_stopped is set: the first signal finds 0 and leaves g_hurried alone, the
  // second finds 1.
  if (g_stopped != 0) g_hurried = 1;
  g_stopped = 1;
}

}  // namespace

sigset_t CatchStopSignals() {
  return platform::BlockStopSignals(NoteStop);
}

void LetStopsIn(const sigset_t& wait_mask) {
  pthread_sigmask(SIG_SETMASK, &wait_mask, nullptr);
}

const volatile std::sig_atomic_t& Stopped() {
  return g_stopped;
}

const volatile std::sig_atomic_t& Hurried() {
  return g_hurried;
}

}  // namespace vorkel::companion

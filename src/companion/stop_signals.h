#pragma once
// A companion's stop, in two stages: the first Ctrl-C, SIGTERM or SIGHUP ends the reading of the
// port, and the work already taken (speech, jobs for CUPS) goes on until its deadline; a second
// one ends that work at once.
#include <csignal>

namespace vorkel::companion {

// Catches the stop signals and blocks them; returns the mask under which they come in, for the
// port reader's wait. Call before any thread starts, so that every thread inherits them blocked.
sigset_t CatchStopSignals();
// Lets a second stop in from now on, in the calling thread, once the reading has ended.
void LetStopsIn(const sigset_t& wait_mask);

// Set by the first stop signal.
const volatile std::sig_atomic_t& Stopped();
// Set by the second.
const volatile std::sig_atomic_t& Hurried();

}  // namespace vorkel::companion

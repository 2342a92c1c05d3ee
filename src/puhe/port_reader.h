#pragma once
// The synthesizer's end of the printer port: a FIFO that the program writes its codes into. The
// reader keeps it open all the time, so a writer that opens it without blocking always finds a
// reader, and its checks and codes are taken at once.
#include <csignal>
#include <functional>
#include <string>

namespace vorkel::puhe {

// Makes path ready for reading: an existing FIFO is used as it is; a missing one is created
// (created is then set). Returns "" when ready, otherwise why not: a path under /dev (those are
// real devices), something that is there but is not a FIFO, or the system's reason.
std::string PrepareFifo(const std::string& path, bool& created);

// Reads the FIFO until stop is set: every text decoded from it goes to deliver, those already
// sent when stop comes included. When the writer goes away the FIFO stays open for the next one.
// Signals are taken only while waiting, with wait_mask as the signal mask. Returns "" when stopped,
// or why reading failed.
std::string ReadPort(const std::string& path,
                     const std::function<void(const std::string&)>& deliver,
                     const volatile std::sig_atomic_t& stop, const sigset_t& wait_mask);

}  // namespace vorkel::puhe

#pragma once
// The far end of the printer port, for the companions that stand there: a FIFO that the program
// writes into. The reader keeps it open all the time, so a writer that opens it without blocking
// always finds a reader, and writers may come and go. The FIFO outlives the reader: it holds no
// data, and a reader started later takes it up again.
#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorkel::platform {

// The companions' words when their command line names no port.
inline constexpr std::string_view kPortPathMissing =
    "portin polku puuttuu: anna POLKU tai aseta VORKEL_LPT1";
inline constexpr std::string_view kPortPathEmpty = "portin polku on tyhjä";

// Makes path ready for reading: an existing FIFO is used as it is; where nothing is, a FIFO is
// created. Returns "" when ready, otherwise why not and what to do, in Finnish: a path under /dev
// (those are real devices), a regular file or anything else that is not a FIFO, or the system's
// reason.
std::string PrepareFifo(const std::string& path);

// The FIFO held for one reader: two readers would each take part of the stream, so a second one
// is refused for as long as the first holds it (an exclusive lock on the FIFO, gone with the
// process however it ends). The claim is itself a reader of the FIFO: it is let go when reading
// ends, so that writers then find nobody there.
class PortClaim {
 public:
  PortClaim() = default;
  ~PortClaim();
  PortClaim(const PortClaim&) = delete;
  PortClaim& operator=(const PortClaim&) = delete;
  // Returns "" when held, otherwise why not, in Finnish.
  std::string Take(const std::string& path);
  void Release();
  // Whether path still names the FIFO held.
  bool StillAt(const std::string& path) const;
  // A reader of its own of the FIFO held, -1 with errno set when none: opened as long ago as the
  // claim, so it sees a writer that came and left since.
  int NewReader() const;

 private:
  int fd_ = -1;
};

// What the reader hands on, in the order it happened.
class PortListener {
 public:
  virtual ~PortListener() = default;
  // Bytes as they came, 00h included; pieces may split or join writes.
  virtual void Take(std::string_view bytes) = 0;
  // The writer closed its end; the next one may come.
  virtual void WriterLeft() {}
  // No byte has come for the quiet time since the last one (told once per silence).
  virtual void Quiet() {}
  // How many bytes it takes now: each byte, and each of the calls above, may complete at most one
  // piece of work, so a listener with a bounded queue gives its free places. At 0 nothing is read,
  // and the writer waits; the quiet time counts only while the port is read.
  virtual std::size_t Room() { return static_cast<std::size_t>(-1); }
};

// Reads the FIFO at path, held by claim, until stop is set; the bytes already in it then are still
// handed on, as far as the listener has room (bytes left unread are a failure: they are lost).
// Signals come in only while the reader waits, with wait_mask as the signal mask, so a stop is
// never missed between a look at the flag and the wait. The path is watched: a FIFO removed is made
// again (and claimed), something else put in its place ends the reading. Returns "" when stopped,
// or why reading failed (in Finnish).
std::string ReadPort(const std::string& path, PortClaim& claim, PortListener& listener,
                     int quiet_ms, const volatile std::sig_atomic_t& stop,
                     const sigset_t& wait_mask);

// Sends SIGINT, SIGTERM and SIGHUP to handler (without restarting calls), blocks them, and
// ignores SIGPIPE. Returns the mask to wait with, under which they come in. Threads started
// later inherit them blocked.
sigset_t BlockStopSignals(void (*handler)(int));

}  // namespace vorkel::platform

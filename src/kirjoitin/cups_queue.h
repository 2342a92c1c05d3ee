#pragma once
// Handing a finished PDF to CUPS, as its clients do: the server from CUPS_SERVER or the client
// configuration, the queue named or the server's default. No call waits without bound: each
// runs in a process of its own, ended when the server has not answered within the time given,
// or at once when asked to stop.
#include <atomic>
#include <string>

namespace vorkel::kirjoitin {

struct QueuedJob {
  int id = 0;          // the server's job id; 0 when it was not taken
  std::string queue;   // the queue it went to
  std::string reason;  // why not, when id is 0: in Finnish, CUPS's own text after it
};

// Sends the file at path to queue ("" for the default queue) under the title, waiting at most
// timeout_ms for the server, and no longer once abandon is set.
QueuedJob SendToQueue(const std::string& queue, const std::string& path, const std::string& title,
                      int timeout_ms, const std::atomic<bool>& abandon);

}  // namespace vorkel::kirjoitin

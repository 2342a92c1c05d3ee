#pragma once
// Handing a finished PDF to CUPS, as its clients do: the server from CUPS_SERVER or the client
// configuration, the queue named or the server's default.
#include <string>

namespace vorkel::kirjoitin {

struct QueuedJob {
  int id = 0;          // the server's job id; 0 when it was not taken
  std::string queue;   // the queue it went to
  std::string reason;  // why not, when id is 0
};

// Sends the file at path to queue ("" for the default queue) under the title.
QueuedJob SendToQueue(const std::string& queue, const std::string& path, const std::string& title);

}  // namespace vorkel::kirjoitin

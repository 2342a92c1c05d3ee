#pragma once
// Handing a finished PDF to CUPS, as its clients do: the server from CUPS_SERVER or the client
// configuration, the queue named or the server's default. No call waits without bound: each
// runs in a process of its own (the companion started anew in its sending form), ended when the
// server has not answered within the time given, or at once when asked to stop.
#include <atomic>
#include <string>
#include <string_view>

namespace vorkel::kirjoitin {

struct QueuedJob {
  int id = 0;          // the server's job id; 0 when it was not taken
  std::string queue;   // the queue it went to
  std::string reason;  // why not, when id is 0: in Finnish, CUPS's own text after it
};

// The first argument that starts the companion in its sending form, followed by the queue, the
// path and the title; never typed by a user.
inline constexpr std::string_view kSenderMode = "--cups-sender";

// The sending form: the file at path to queue under the title, the result on descriptor 3.
int RunSender(const char* queue, const char* path, const char* title);

// Sends the file at path to queue ("" for the default queue) under the title, waiting at most
// timeout_ms for the server, and no longer once abandon is set.
QueuedJob SendToQueue(const std::string& queue, const std::string& path, const std::string& title,
                      int timeout_ms, const std::atomic<bool>& abandon);

}  // namespace vorkel::kirjoitin

#include "kirjoitin/cups_queue.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "companion/outside_text.h"
#include "platform/write_all.h"

namespace vorkel::kirjoitin {
namespace {

constexpr int kConnectMs = 5000;

using companion::WithOriginal;

// Asks the server about queue (its default queue when queue is ""), with CUPS's words in text: the
// answer's status, or nothing when no IPP answer came whole (the connection closed or reset, or
// bytes that are not IPP; the connection's error then tells which).
std::optional<ipp_status_t> AskForQueue(http_t* http, const std::string& queue, std::string& text) {
  ipp_t* request =
      ippNewRequest(queue.empty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES);
  if (!queue.empty()) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  }
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-name");
  ipp_t* response = cupsDoRequest(http, request, "/");  // the request is freed
  text = cupsLastErrorString();
  if (response == nullptr) return std::nullopt;
  const ipp_status_t status = ippGetStatusCode(response);
  ippDelete(response);
  return status;
}

// Why CUPS did not take the job, asked again step by step, since a failed print says only "No
// such file or directory" for a missing queue and a missing server alike: the common failures in
// Finnish, CUPS's own words after them.
std::string RefusalReason(const std::string& queue) {
  const ipp_status_t status = cupsLastError();
  const std::string original = cupsLastErrorString();
  const std::string server = cupsServer();
  http_t* http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectMs, nullptr);
  if (http == nullptr) {
    return WithOriginal("CUPS-palvelimeen " + server + " ei saada yhteyttä", cupsLastErrorString());
  }
  std::string answer;
  const std::optional<ipp_status_t> found = AskForQueue(http, queue, answer);
  const int broken = httpError(http);
  httpClose(http);
  if (!found && (broken == EPIPE || broken == ECONNRESET)) {
    return WithOriginal("CUPS-palvelin " + server + " katkaisi yhteyden", std::strerror(broken));
  }
  if (!found) {
    const std::string finnish = "CUPS-palvelimen " + server + " vastaus ei ole IPP:tä";
    return broken != 0 ? WithOriginal(finnish, std::strerror(broken)) : finnish;
  }
  if (queue.empty()) return "CUPS-palvelimella " + server + " ei ole oletusjonoa: anna --lp JONO";
  if (*found == IPP_STATUS_ERROR_NOT_FOUND) {
    return WithOriginal("jonoa " + queue + " ei ole palvelimella " + server, answer);
  }
  switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
      return WithOriginal("ei oikeutta tulostaa jonoon " + queue, original);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return WithOriginal("jono " + queue + " ei ota töitä vastaan", original);
    default:
      return WithOriginal("työtä ei voitu kirjoittaa jonoon " + queue, original);
  }
}

using Clock = std::chrono::steady_clock;

// How often a wait on the sending process looks at abandon.
constexpr int kLookMs = 100;
constexpr int kResultFd = 3;
// The result as the sending process writes it: the id, the queue, the reason, a line each.
constexpr std::size_t kMostResultBytes = 1 << 14;

// The call itself, which may wait on the server as long as it likes: it runs in a process of its
// own that is ended at the deadline.
QueuedJob SendNow(const std::string& queue, const std::string& path, const std::string& title) {
  QueuedJob job;
  job.queue = queue;
  if (job.queue.empty()) {
    const char* fallback = cupsGetDefault();
    if (fallback == nullptr) {
      job.reason = RefusalReason("");
      return job;
    }
    job.queue = fallback;
  }
  cups_option_t* options = nullptr;
  const int count = cupsAddOption("document-format", "application/pdf", 0, &options);
  job.id = cupsPrintFile(job.queue.c_str(), path.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job.id == 0) job.reason = RefusalReason(job.queue);
  return job;
}

// In the child of a process with threads only calls safe after fork() are made: it starts the
// companion anew in its sending form. The terminal's keys do not reach it (a process group of its
// own), nothing of the companion's stays open (the port's lock goes with the companion alone),
// and it dies with the companion.
[[noreturn]] void StartSender(char* const* argv, int result_fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (result_fd == kResultFd) {
    fcntl(kResultFd, F_SETFD, 0);
  } else {
    dup2(result_fd, kResultFd);
  }
  close_range(kResultFd + 1, ~0U, 0);
  execv("/proc/self/exe", argv);
  _exit(127);
}

QueuedJob ParseResult(const std::string& result, const std::string& queue) {
  QueuedJob job;
  const std::size_t first = result.find('\n');
  const std::size_t second = first == std::string::npos ? first : result.find('\n', first + 1);
  if (second == std::string::npos) {
    job.queue = queue;
    job.reason = "jono " + (queue.empty() ? "(oletus)" : queue) + ": CUPS-lähetys päättyi kesken";
    return job;
  }
  job.id = std::atoi(result.substr(0, first).c_str());
  job.queue = result.substr(first + 1, second - first - 1);
  job.reason = result.substr(second + 1);
  return job;
}

// In Finnish writing: 30, 2,5.
std::string Seconds(int ms) {
  const int tenths = (ms + 50) / 100;
  return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "," + std::to_string(tenths % 10) : "");
}

}  // namespace

int RunSender(const char* queue, const char* path, const char* title) {
  const QueuedJob job = SendNow(queue, path, title);
  platform::WriteAll(kResultFd, std::to_string(job.id) + "\n" + job.queue + "\n" + job.reason);
  return 0;
}

QueuedJob SendToQueue(const std::string& queue, const std::string& path, const std::string& title,
                      int timeout_ms, const std::atomic<bool>& abandon) {
  const std::string shown =
      "jono " + (queue.empty() ? "(oletus)" : queue) + " (" + cupsServer() + "): ";
  QueuedJob job;
  job.queue = queue;
  if (abandon.load()) {
    job.reason = shown + "lähetys keskeytettiin";
    return job;
  }
  int result[2];
  if (pipe2(result, O_CLOEXEC) != 0) {
    job.reason = shown + "CUPS-lähetystä ei voi aloittaa";
    return job;
  }
  std::string mode(kSenderMode);
  std::string queue_argument = queue;
  std::string path_argument = path;
  std::string title_argument = title;
  std::string name = "vorkel-kirjoitin";
  char* const argv[] = {name.data(),          mode.data(),           queue_argument.data(),
                        path_argument.data(), title_argument.data(), nullptr};
  const pid_t child = fork();
  if (child == 0) StartSender(argv, result[1]);
  close(result[1]);
  if (child < 0) {
    close(result[0]);
    job.reason = shown + "CUPS-lähetystä ei voi aloittaa";
    return job;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string bytes;
  bool timed_out = false;
  for (;;) {
    if (abandon.load() || Clock::now() >= deadline) {
      timed_out = !abandon.load();
      break;
    }
    pollfd pipe_end{result[0], POLLIN, 0};
    if (poll(&pipe_end, 1, kLookMs) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(result[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || bytes.size() > kMostResultBytes) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(result[0]);
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (timed_out) {
    job.reason = shown + "CUPS-palvelin ei vastannut " + Seconds(timeout_ms) + " sekunnissa";
  } else if (abandon.load() && bytes.empty()) {
    job.reason = shown + "lähetys keskeytettiin";
  } else {
    job = ParseResult(bytes, queue);
  }
  return job;
}

}  // namespace vorkel::kirjoitin

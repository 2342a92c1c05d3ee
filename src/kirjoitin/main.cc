// vorkel-kirjoitin: the dot-matrix printer for a machine that has none. It stands at the far end
// of the printer port (a FIFO), reads what the program prints there, and writes each job's pages
// as PDF, sends them to CUPS or prints them as text.
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "companion/port_reader.h"
#include "kirjoitin/cups_queue.h"
#include "kirjoitin/job_outputs.h"
#include "kirjoitin/log_lines.h"
#include "kirjoitin/options.h"
#include "kirjoitin/pdf_document.h"
#include "kirjoitin/print_jobs.h"
#include "platform/system_reason.h"
#include "text/counted.h"

namespace {

using namespace vorkel::kirjoitin;

// The first stop signal ends the reading; the second also leaves what CUPS has not taken yet.
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_hurry = 0;

extern "C" void NoteStop(int) {
  if (g_stop) g_hurry = 1;
  g_stop = 1;
}

class PortJobs : public vorkel::platform::PortListener {
 public:
  explicit PortJobs(PrintJobs& jobs) : jobs_(jobs) {}
  void Take(std::string_view bytes) override { jobs_.Take(bytes); }
  void WriterLeft() override { jobs_.WriterLeft(); }
  void Quiet() override { jobs_.Quiet(); }

 private:
  PrintJobs& jobs_;
};

// The log, each line checked: the first line that cannot be written is told on standard error,
// and the run then ends with status 1.
class LogFile {
 public:
  // Returns "" or why the log cannot be written.
  std::string Open(const std::string& path) {
    if (path.empty()) return "";
    path_ = path == "-" ? "virhetuloste" : path;
    file_ = path == "-" ? stderr : std::fopen(path.c_str(), "a");
    if (file_ == nullptr) return path + ": " + vorkel::platform::CreateReason(errno);
    return "";
  }
  ~LogFile() {
    if (file_ != nullptr && file_ != stderr) std::fclose(file_);
  }
  // Returns "" or why the line was not written.
  std::string Write(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (file_ == nullptr || failed_) return "";
    const std::time_t now = std::time(nullptr);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
    errno = 0;
    if (std::fprintf(file_, "%s %s\n", stamp, line.c_str()) >= 0 && std::fflush(file_) == 0) {
      return "";
    }
    failed_ = true;
    std::string reason = path_ + ": " + vorkel::platform::SystemReason(errno);
    std::fprintf(stderr, "vorkel-kirjoitin: lokiin ei voi kirjoittaa: %s\n", reason.c_str());
    return reason;
  }
  bool Failed() {
    std::lock_guard lock(mutex_);
    return failed_;
  }

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
};

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "vorkel-kirjoitin: %s\n", reason.c_str());
  return 2;
}

// Reads the port and prints until a stop; the exit status.
int RunPrinter(const Options& options) {
  if (const std::string reason = CheckOutputs(options.outputs); !reason.empty()) {
    return Refuse(reason);
  }
  LogFile log;
  if (const std::string reason = log.Open(options.log_path); !reason.empty()) {
    return Refuse(reason);
  }
  struct stat before {};
  const bool fifo_is_new = lstat(options.path.c_str(), &before) != 0;
  if (const std::string reason = vorkel::platform::PrepareFifo(options.path); !reason.empty()) {
    return Refuse(reason);
  }
  vorkel::platform::PortClaim claim;
  if (const std::string reason = claim.Take(options.path); !reason.empty()) {
    return Refuse(reason);
  }
  if (!log.Write("kuuntelee: " + options.path).empty()) {
    // A start refused leaves nothing behind, the FIFO just made neither.
    if (fifo_is_new) unlink(options.path.c_str());
    return 2;
  }
  const sigset_t wait_mask = vorkel::platform::BlockStopSignals(NoteStop);

  std::string last_failure;
  const auto write_log = [&log](const std::string& line) { log.Write(line); };
  JobOutputs outputs(options.outputs, stdout, write_log,
                     [&last_failure](const std::string& reason) { last_failure = reason; });
  PrintJobs jobs({options.outputs.paper, options.form_feed_ends_job}, outputs, write_log,
                 options.max_pages);
  PortJobs listener(jobs);
  const std::string failure =
      vorkel::platform::ReadPort(options.path, claim, listener, options.idle_ms, g_stop, wait_mask);
  claim.Release();
  jobs.Finish();
  // From now on a second stop signal comes in here.
  pthread_sigmask(SIG_SETMASK, &wait_mask, nullptr);
  outputs.Finish(g_hurry);
  const ByteCounts& counts = jobs.Counts();
  using vorkel::platform::GroupedNumber;
  log.Write("tavuja " + GroupedNumber(counts.Total()) + ": tulostettu " +
            GroupedNumber(counts.printed) + ", ohjauskoodeja " + GroupedNumber(counts.controls) +
            ", ohitettu " + GroupedNumber(counts.skipped));
  if (!failure.empty()) {
    std::fprintf(stderr, "vorkel-kirjoitin: %s\n", failure.c_str());
    return 1;
  }
  if (const int failures = outputs.Failures(); failures > 0) {
    std::fprintf(stderr, "vorkel-kirjoitin: %s\n", FailedJobsLine(failures, last_failure).c_str());
    return 1;
  }
  return log.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && argv[1] == vorkel::kirjoitin::kSenderMode) {
    return vorkel::kirjoitin::RunSender(argv[2], argv[3], argv[4]);
  }
  const Options options =
      ParseOptions(std::span<const char* const>(argv, static_cast<std::size_t>(argc)),
                   std::getenv("VORKEL_LPT1"));
  switch (options.action) {
    case Options::Action::kHelp:
      std::fputs(UsageText().data(), stdout);
      return 0;
    case Options::Action::kVersion:
      std::fputs(VersionText().data(), stdout);
      return 0;
    case Options::Action::kRefuse:
      Refuse(options.refusal);
      std::fputs("Katso 'vorkel-kirjoitin --help'.\n", stderr);
      return 2;
    case Options::Action::kRun:
      break;
  }
  const int status = RunPrinter(options);
  ReleaseFonts();
  return status;
}

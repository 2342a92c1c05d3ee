// vorkel-kirjoitin: the dot-matrix printer for a machine that has none. It stands at the far end
// of the printer port (a FIFO), reads what the program prints there, and writes each job's pages
// as PDF, sends them to CUPS or prints them as text.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "companion/log_file.h"
#include "companion/port_reader.h"
#include "companion/port_start.h"
#include "companion/stop_signals.h"
#include "kirjoitin/cups_queue.h"
#include "kirjoitin/job_outputs.h"
#include "kirjoitin/kept_files.h"
#include "kirjoitin/log_lines.h"
#include "kirjoitin/options.h"
#include "kirjoitin/pdf_document.h"
#include "kirjoitin/print_jobs.h"
#include "platform/standard_files.h"
#include "platform/system_reason.h"
#include "text/counted.h"

namespace {

using namespace vorkel::kirjoitin;

class PortJobs : public vorkel::platform::PortListener {
 public:
  PortJobs(PrintJobs& jobs, JobOutputs& outputs) : jobs_(jobs), outputs_(outputs) {}
  void Take(std::string_view bytes) override { jobs_.Take(bytes); }
  void WriterLeft() override { jobs_.WriterLeft(); }
  void Quiet() override { jobs_.Quiet(); }
  std::size_t Room() override { return outputs_.Room(); }

 private:
  PrintJobs& jobs_;
  JobOutputs& outputs_;
};

// The log, each line checked: the first line that cannot be written is told on standard error,
// and the run then ends with status 1.
class LogFile {
 public:
  // Returns "" or why the log cannot be written.
  std::string Open(const std::string& path) {
    if (path.empty()) return "";
    path_ = path == "-" ? "virhetuloste" : path;
    std::string reason;
    const int fd = vorkel::companion::OpenLog(path, reason);
    if (fd < 0) return reason;
    file_ = fd == STDERR_FILENO ? stderr : fdopen(fd, "a");
    if (file_ == nullptr) {
      reason = path + ": " + vorkel::platform::SystemReason(errno);
      vorkel::companion::CloseLog(fd);
    }
    return reason;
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
int RunPrinter(Options options) {
  options.outputs.unsent_folder = UnsentFolder();
  if (const std::string reason = CheckOutputs(options.outputs); !reason.empty()) {
    return Refuse(reason);
  }
  LogFile log;
  if (const std::string reason = log.Open(options.log_path); !reason.empty()) {
    return Refuse(reason);
  }
  vorkel::companion::PortStart port;
  if (const std::string reason = port.Open(options.path); !reason.empty()) return Refuse(reason);
  if (!log.Write("kuuntelee: " + options.path).empty()) {
    port.Undo();  // a start refused leaves nothing behind
    return 2;
  }
  const sigset_t wait_mask = vorkel::companion::CatchStopSignals();

  std::string last_failure;
  const auto write_log = [&log](const std::string& line) { log.Write(line); };
  JobOutputs outputs(options.outputs, stdout, write_log,
                     [&last_failure](const std::string& reason) { last_failure = reason; });
  PrintJobs jobs({options.outputs.paper, options.form_feed_ends_job}, outputs, write_log,
                 options.max_pages);
  PortJobs listener(jobs, outputs);
  const std::string failure =
      vorkel::platform::ReadPort(options.path, port.Claim(), listener, options.idle_ms,
                                 vorkel::companion::Stopped(), wait_mask);
  // One deadline from the stop for every job still on its way to CUPS.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(options.outputs.lp_timeout_ms);
  port.Claim().Release();
  jobs.Finish();
  vorkel::companion::LetStopsIn(wait_mask);
  outputs.Finish(deadline, vorkel::companion::Hurried());
  const ByteCounts& counts = jobs.Counts();
  using vorkel::platform::GroupedNumber;
  log.Write("tavuja " + GroupedNumber(counts.Total()) + ": tulostettu " +
            GroupedNumber(counts.printed) + ", ohjauskoodeja " + GroupedNumber(counts.controls) +
            ", ohitettu " + GroupedNumber(counts.skipped));
  if (!failure.empty()) std::fprintf(stderr, "vorkel-kirjoitin: %s\n", failure.c_str());
  for (const UnsentJob& unsent : outputs.Unsent()) {
    std::fprintf(stderr, "vorkel-kirjoitin: %s\n", UnsentLine(unsent.job, unsent.kept).c_str());
  }
  const int failures = outputs.Failures();
  if (failures > 0) {
    std::fprintf(stderr, "vorkel-kirjoitin: %s\n", FailedJobsLine(failures, last_failure).c_str());
  }
  return !failure.empty() || failures > 0 || log.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  vorkel::platform::OpenMissingStandardFiles();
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

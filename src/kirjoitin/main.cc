// vorkel-kirjoitin: the dot-matrix printer for a machine that has none. It stands at the far end
// of the printer port (a FIFO), reads what the program prints there, and writes each job's pages
// as PDF, sends them to CUPS or prints them as text.
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "kirjoitin/job_outputs.h"
#include "kirjoitin/log_lines.h"
#include "kirjoitin/options.h"
#include "kirjoitin/pdf_document.h"
#include "kirjoitin/print_jobs.h"
#include "platform/port_reader.h"
#include "platform/system_reason.h"

namespace {

using namespace vorkel::kirjoitin;

volatile std::sig_atomic_t g_stop = 0;

void NoteStop(int) {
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

class LogFile {
 public:
  // Returns "" or why the log cannot be written.
  std::string Open(const std::string& path) {
    if (path.empty()) return "";
    file_ = path == "-" ? stderr : std::fopen(path.c_str(), "a");
    if (file_ == nullptr) return path + ": " + vorkel::platform::CreateReason(errno);
    return "";
  }
  ~LogFile() {
    if (file_ != nullptr && file_ != stderr) std::fclose(file_);
  }
  void Write(const std::string& line) {
    if (file_ == nullptr) return;
    const std::time_t now = std::time(nullptr);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
    std::fprintf(file_, "%s %s\n", stamp, line.c_str());
    std::fflush(file_);
  }

 private:
  std::FILE* file_ = nullptr;
};

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "vorkel-kirjoitin: %s\n", reason.c_str());
  return 2;
}

// "" for a folder, else why it is none: missing, or something else.
std::string FolderFault(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? "kansiota ei ole" : vorkel::platform::SystemReason(errno);
  }
  return S_ISDIR(status.st_mode) ? "" : "ei ole kansio";
}

// Reads the port and prints until a stop; the exit status.
int RunPrinter(const Options& options) {
  const std::string& folder = options.outputs.pdf_dir;
  if (const std::string fault = folder.empty() ? "" : FolderFault(folder); !fault.empty()) {
    return Refuse(folder + ": " + fault);
  }
  LogFile log;
  if (const std::string reason = log.Open(options.log_path); !reason.empty()) {
    return Refuse(reason);
  }
  if (const std::string reason = vorkel::platform::PrepareFifo(options.path); !reason.empty()) {
    return Refuse(reason);
  }
  const sigset_t wait_mask = vorkel::platform::BlockStopSignals(NoteStop);

  std::string last_failure;
  const auto write_log = [&log](const std::string& line) { log.Write(line); };
  JobOutputs outputs(options.outputs, stdout, write_log,
                     [&last_failure](const std::string& reason) { last_failure = reason; });
  PrintJobs jobs({options.outputs.paper, options.form_feed_ends_job}, outputs, write_log);
  PortJobs listener(jobs);
  log.Write("kuuntelee: " + options.path);
  const std::string failure =
      vorkel::platform::ReadPort(options.path, listener, options.idle_ms, g_stop, wait_mask);
  jobs.Finish();
  const ByteCounts& counts = jobs.Counts();
  log.Write("tavuja " + std::to_string(counts.Total()) + ": tulostettu " +
            std::to_string(counts.printed) + ", ohjauskoodeja " + std::to_string(counts.controls) +
            ", ohitettu " + std::to_string(counts.skipped));
  if (!failure.empty()) {
    std::fprintf(stderr, "vorkel-kirjoitin: %s\n", failure.c_str());
    return 1;
  }
  if (outputs.Failures() > 0) {
    std::fprintf(stderr, "vorkel-kirjoitin: %s\n",
                 FailedJobsLine(outputs.Failures(), last_failure).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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

#pragma once
// The port's stream cut into jobs, as a user tears the paper off after a run: a job is what comes
// from its first printed byte until the port has been quiet a while, a form feed when asked, the
// writer leaving or the end. Synthesizer traffic and checks alone begin no job. A job ends at
// max_pages too, so that no stream makes a file without bound; the pages after begin the next.
#include <functional>
#include <string>
#include <string_view>

#include "kirjoitin/job_sink.h"
#include "kirjoitin/printer_emulator.h"

namespace vorkel::kirjoitin {

class PrintJobs {
 public:
  using Log = std::function<void(const std::string&)>;
  static constexpr int kDefaultMaxPages = 1000;
  PrintJobs(PrinterEmulator::Options options, JobSink& sink, Log log,
            int max_pages = kDefaultMaxPages);

  // Bytes from the port, as they came.
  void Take(std::string_view bytes);
  // The writer closed the port.
  void WriterLeft();
  // The port has been quiet for the idle time.
  void Quiet();
  // Reading ended: what is held counts as skipped, and the job in progress ends.
  void Finish();

  const ByteCounts& Counts() const { return emulator_.Counts(); }

 private:
  void TakePage(const Page& page);
  void EndJob();

  JobSink& sink_;
  Log log_;
  int max_pages_;
  PrinterEmulator emulator_;
  int pages_in_job_ = 0;
  bool in_job_ = false;
};

}  // namespace vorkel::kirjoitin

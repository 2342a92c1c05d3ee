/*
 * Cuts the emulator's pages into jobs for the sink. Take feeds bytes in; finished pages come back
 * through TakePage, which begins a job at its first page and ends it at max_pages_.
 */
#include "kirjoitin/print_jobs.h"

#include <utility>

#include "text/counted.h"

namespace vorkel::kirjoitin {

// The callbacks keep this, so the object must stay where it was built.
PrintJobs::PrintJobs(PrinterEmulator::Options options, JobSink& sink, Log log, int max_pages)
    : sink_(sink),
      log_(std::move(log)),
      max_pages_(max_pages),
      emulator_(
          options, [this](const Page& page) { TakePage(page); }, [this] { log_("äänimerkki"); }) {}

void PrintJobs::TakePage(const Page& page) {
  if (!in_job_) {
    sink_.BeginJob();
    pages_in_job_ = 0;
    in_job_ = true;
  }
  sink_.AddPage(page);
  if (++pages_in_job_ < max_pages_) return;
  log_("työssä on enimmäismäärä " + platform::Counted(max_pages_, "sivu", "sivua") +
       " (--max-pages): loput seuraavaan työhön");
  sink_.EndJob();
  in_job_ = false;
}

void PrintJobs::Take(std::string_view bytes) {
  while (!bytes.empty()) {
    bytes.remove_prefix(emulator_.Feed(bytes));
    if (emulator_.FedForm()) EndJob();
  }
}

void PrintJobs::EndJob() {
  // Comes first: it may push out a last page through TakePage, which can begin a job or end a full
  // one.
  emulator_.EndJob();
  if (in_job_) sink_.EndJob();
  in_job_ = false;
}

void PrintJobs::WriterLeft() {
  Quiet();
}

void PrintJobs::Quiet() {
  emulator_.Settle();
  EndJob();
}

void PrintJobs::Finish() {
  emulator_.Finish();
  if (in_job_) sink_.EndJob();
  in_job_ = false;
}

}  // namespace vorkel::kirjoitin

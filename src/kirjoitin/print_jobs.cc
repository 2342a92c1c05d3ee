#include "kirjoitin/print_jobs.h"

#include <utility>

namespace vorkel::kirjoitin {

PrintJobs::PrintJobs(PrinterEmulator::Options options, JobSink& sink, Log log)
    : sink_(sink),
      log_(std::move(log)),
      emulator_(
          options, [this](const Page& page) { TakePage(page); }, [this] { log_("äänimerkki"); }) {}

void PrintJobs::TakePage(const Page& page) {
  if (!in_job_) sink_.BeginJob();
  in_job_ = true;
  sink_.AddPage(page);
}

void PrintJobs::Take(std::string_view bytes) {
  while (!bytes.empty()) {
    bytes.remove_prefix(emulator_.Feed(bytes));
    if (emulator_.FedForm()) EndJob();
  }
}

void PrintJobs::EndJob() {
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

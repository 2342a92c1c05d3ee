#pragma once
// Where finished jobs go: a PDF file (the latest job), a folder of numbered PDFs (every job),
// a CUPS queue, and the text on standard output. Pages are written out as they come. Every file
// is the companion's own (see platform/own_file.h), and a job that fails leaves no file of it.
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "kirjoitin/job_sink.h"
#include "kirjoitin/pdf_document.h"
#include "kirjoitin/queue_sender.h"
#include "kirjoitin/text_pages.h"

namespace vorkel::kirjoitin {

struct OutputChoice {
  std::string pdf_path;                 // "" for none
  std::string pdf_dir;                  // "" for none
  std::optional<std::string> lp_queue;  // "" for the default queue
  bool text = false;
  Paper paper = kA4;
  int lp_timeout_ms = 30000;
};

// Why the chosen files and folders cannot take the jobs, or "": tried before any job comes.
std::string CheckOutputs(const OutputChoice& choice);

class JobOutputs : public JobSink {
 public:
  using Log = std::function<void(const std::string&)>;
  // log takes each job's outcome; failures go to failed as well. Both may be called from the
  // thread that sends to CUPS, never two at a time.
  JobOutputs(OutputChoice choice, std::FILE* text_out, Log log, Log failed);
  ~JobOutputs() override;

  void BeginJob() override;
  void AddPage(const Page& page) override;
  void EndJob() override;
  // Sends what is still on its way to CUPS; once hurry turns non-zero, at once.
  void Finish(const volatile std::sig_atomic_t& hurry);

  int Failures();

 private:
  int CreateWorkingFile(std::string& reason);
  std::string ShownPath() const;
  void LogJob(int job, const std::string& text);
  void Fail(int job, const std::string& reason);
  void WriteText(const Page& page);
  void Deliver();
  std::string CopyTo(const std::string& target);
  void DropWorkingFile();

  OutputChoice choice_;
  std::FILE* text_out_;
  Log log_;
  Log failed_;
  std::mutex mutex_;  // over log_, failed_ and failures_
  PdfDocument pdf_;
  TextPages text_;
  std::string text_buffer_;
  bool text_failed_ = false;        // told once; later pages are not written
  std::string working_path_;        // the PDF being written
  bool working_is_result_ = false;  // a numbered file of the folder, kept when the job succeeds
  bool job_failed_ = false;         // its pages not told as saved
  int last_failed_job_ = 0;         // a job's failures count once
  int job_number_ = 0;
  int pages_ = 0;
  int next_file_number_ = 1;
  int failures_ = 0;
  std::unique_ptr<QueueSender> sender_;
};

}  // namespace vorkel::kirjoitin

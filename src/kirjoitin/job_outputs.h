#pragma once
// Where finished jobs go: a PDF file (the latest job), a folder of numbered PDFs (every job),
// a CUPS queue, and the text on standard output. Pages are written out as they come, into a
// working file under a hidden name of its own (see platform/own_file.h) that gets its name only
// when the job is whole; a job that fails leaves no file of it, but one CUPS did not take is kept.
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
  std::string unsent_folder;  // where jobs CUPS did not take are kept, with lp_queue
};

// Why the chosen files and folders cannot take the jobs, or "": tried before any job comes. The
// folder for unsent jobs is made here when it is missing. A --pdf file inside the --pdf-dir folder
// is refused: each job's copy there would be overwritten by the next.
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
  // How many more jobs can be taken now (those waiting for CUPS are bounded).
  std::size_t Room();
  // Sends what is still on its way to CUPS until the deadline, or until hurry turns non-zero.
  void Finish(std::chrono::steady_clock::time_point deadline,
              const volatile std::sig_atomic_t& hurry);

  int Failures();
  // The jobs CUPS did not take, each with where its PDF is kept.
  std::vector<UnsentJob> Unsent();

 private:
  int CreateWorkingFile(std::string& reason);
  std::string ShownPath() const;
  void LogJob(int job, const std::string& text);
  void Fail(int job, const std::string& reason);
  void NoteUnsent(const UnsentJob& unsent);
  void WriteText(const Page& page);
  void Deliver();
  std::string CopyTo(const std::string& target);
  void DropWorkingFile();

  OutputChoice choice_;
  std::FILE* text_out_;
  Log log_;
  Log failed_;
  std::mutex mutex_;  // over log_, failed_, failures_ and unsent_
  PdfDocument pdf_;
  TextPages text_;
  std::string text_buffer_;
  bool text_failed_ = false;        // told once; later pages are not written
  std::string working_path_;        // the PDF being written
  bool working_is_result_ = false;  // numbered in the folder when the job is whole
  bool job_failed_ = false;         // its pages not told as saved
  int last_failed_job_ = 0;         // a job's failures count once
  int job_number_ = 0;
  int pages_ = 0;
  int next_file_number_ = 1;
  int failures_ = 0;
  std::vector<UnsentJob> unsent_;
  std::unique_ptr<QueueSender> sender_;
};

}  // namespace vorkel::kirjoitin

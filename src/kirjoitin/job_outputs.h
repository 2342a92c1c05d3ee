#pragma once
// Where finished jobs go: a PDF file (the latest job), a folder of numbered PDFs (every job),
// a CUPS queue, and the text on standard output. Pages are written out as they come.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "kirjoitin/job_sink.h"
#include "kirjoitin/pdf_document.h"
#include "kirjoitin/text_pages.h"

namespace vorkel::kirjoitin {

struct OutputChoice {
  std::string pdf_path;                 // "" for none
  std::string pdf_dir;                  // "" for none
  std::optional<std::string> lp_queue;  // "" for the default queue
  bool text = false;
  Paper paper = kA4;
};

class JobOutputs : public JobSink {
 public:
  using Log = std::function<void(const std::string&)>;
  // log takes each job's outcome; failures go to failed as well.
  JobOutputs(OutputChoice choice, std::FILE* text_out, Log log, Log failed);
  ~JobOutputs() override;

  void BeginJob() override;
  void AddPage(const Page& page) override;
  void EndJob() override;

  int Failures() const { return failures_; }  // jobs that failed

 private:
  std::string NextNumberedPath();
  std::string ShownPath() const;
  void LogJob(const std::string& text);
  void Fail(const std::string& reason);
  void Deliver();

  OutputChoice choice_;
  std::FILE* text_out_;
  Log log_;
  Log failed_;
  PdfDocument pdf_;
  TextPages text_;
  std::string text_buffer_;
  std::string working_path_;  // the PDF being written
  bool working_is_temporary_ = false;
  int job_number_ = 0;
  int pages_ = 0;
  bool job_failed_ = false;  // counted once, and its pages not told as saved
  int next_file_number_ = 1;
  int failures_ = 0;
};

}  // namespace vorkel::kirjoitin

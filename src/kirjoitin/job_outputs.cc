#include "kirjoitin/job_outputs.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "kirjoitin/cups_queue.h"
#include "kirjoitin/log_lines.h"
#include "platform/system_reason.h"

namespace vorkel::kirjoitin {
namespace {

bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

std::string TemporaryPdf(std::string& reason) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                     "/vorkel-kirjoitin-XXXXXX.pdf";
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) {
    reason = "väliaikaistiedostoa ei voi luoda (TMPDIR): " + platform::CreateReason(errno);
    return "";
  }
  close(fd);
  return path;
}

// Puts the finished file in place whole, so the path never holds half a job.
std::string PlaceFile(const std::string& from, const std::string& to, bool move) {
  const std::string part = to + ".tmp";
  std::error_code error;
  if (move) {
    std::filesystem::rename(from, to, error);
  } else {
    std::filesystem::copy_file(from, part, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (!error) std::filesystem::rename(part, to, error);
  }
  if (!error) return "";
  std::filesystem::remove(part);
  return to + ": " + platform::CreateReason(error.value());
}

}  // namespace

JobOutputs::JobOutputs(OutputChoice choice, std::FILE* text_out, Log log, Log failed)
    : choice_(std::move(choice)),
      text_out_(text_out),
      log_(std::move(log)),
      failed_(std::move(failed)) {}

JobOutputs::~JobOutputs() {
  pdf_.Close();
  if (working_is_temporary_ && !working_path_.empty()) unlink(working_path_.c_str());
}

std::string JobOutputs::NextNumberedPath() {
  char name[32];
  std::string path;
  do {
    std::snprintf(name, sizeof name, "/vorkel-%04d.pdf", next_file_number_++);
    path = choice_.pdf_dir + name;
  } while (Exists(path));
  return path;
}

// The user's name for the file being written: the PDF they named, never its working copy.
std::string JobOutputs::ShownPath() const {
  const bool named = !choice_.pdf_path.empty() && choice_.pdf_dir.empty();
  return named ? choice_.pdf_path : working_path_;
}

void JobOutputs::LogJob(const std::string& text) {
  log_("työ " + std::to_string(job_number_) + ": " + text);
}

void JobOutputs::Fail(const std::string& reason) {
  if (!job_failed_) ++failures_;
  job_failed_ = true;
  LogJob(reason);
  failed_(reason);
}

void JobOutputs::BeginJob() {
  ++job_number_;
  pages_ = 0;
  job_failed_ = false;
  working_path_.clear();
  working_is_temporary_ = false;
  std::string reason;
  if (!choice_.pdf_dir.empty()) {
    working_path_ = NextNumberedPath();
  } else if (!choice_.pdf_path.empty()) {
    working_path_ = choice_.pdf_path + ".tmp";
    working_is_temporary_ = true;
  } else if (choice_.lp_queue) {
    working_path_ = TemporaryPdf(reason);
    working_is_temporary_ = true;
  }
  if (!reason.empty()) return Fail(reason);
  if (!working_path_.empty()) reason = pdf_.Create(working_path_, choice_.paper);
  if (!reason.empty()) {
    working_is_temporary_ = false;
    Fail(ShownPath() + ": " + reason);
  }
}

void JobOutputs::AddPage(const Page& page) {
  ++pages_;
  pdf_.AddPage(page);
  if (!choice_.text) return;
  text_buffer_.clear();
  text_.Write(page, text_buffer_);
  std::fwrite(text_buffer_.data(), 1, text_buffer_.size(), text_out_);
  std::fflush(text_out_);
}

void JobOutputs::EndJob() {
  if (pdf_.IsOpen()) {
    const std::string reason = pdf_.Close();
    if (reason.empty()) {
      Deliver();
    } else {
      Fail(ShownPath() + ": " + reason);
    }
  }
  if (working_is_temporary_ && Exists(working_path_)) unlink(working_path_.c_str());
  working_is_temporary_ = false;
  LogJob(PagesLine(pages_, !job_failed_));
}

void JobOutputs::Deliver() {
  if (!choice_.pdf_dir.empty()) LogJob(working_path_);
  if (!choice_.pdf_path.empty()) {
    const bool move = choice_.pdf_dir.empty() && !choice_.lp_queue;
    const std::string reason = PlaceFile(working_path_, choice_.pdf_path, move);
    if (!reason.empty()) return Fail(reason);
    if (move) working_is_temporary_ = false;
    LogJob(choice_.pdf_path);
  }
  if (choice_.lp_queue) {
    // The file is still in its working place: it is moved only when nothing else needs it.
    const QueuedJob queued = SendToQueue(*choice_.lp_queue, working_path_,
                                         "vorkel-kirjoitin " + std::to_string(job_number_));
    if (queued.id == 0) return Fail(queued.reason);
    LogJob("jono " + queued.queue + ", työn tunnus " + std::to_string(queued.id));
  }
}

}  // namespace vorkel::kirjoitin

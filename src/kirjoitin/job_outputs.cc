/*
 * Carries each print job from its first page to its destinations: a PDF file, a numbered file in a
 * folder, a CUPS queue and a text stream. BeginJob opens a working file, AddPage feeds the PDF and
 * the text, and EndJob closes the PDF and delivers it, so the three must run in that order for
 * each job. The path in working_path_ marks a file this object still has to remove, and it is
 * cleared once the file is kept or handed on. Log lines and failure counts share one mutex because
 * the queue sender reports through them too.
 */
#include "kirjoitin/job_outputs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "kirjoitin/log_lines.h"
#include "platform/own_file.h"
#include "platform/system_reason.h"
#include "platform/write_all.h"

namespace vorkel::kirjoitin {
namespace {

// A TMPDIR that is set but empty counts as unset.
std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Writes all of bytes to fd; "" or the reason.
}  // namespace

std::string CheckOutputs(const OutputChoice& choice) {
  if (!choice.pdf_dir.empty()) {
    if (std::string reason = platform::CheckFolder(choice.pdf_dir); !reason.empty()) return reason;
  }
  if (!choice.pdf_path.empty()) return platform::CheckTarget(choice.pdf_path);
  return "";
}

JobOutputs::JobOutputs(OutputChoice choice, std::FILE* text_out, Log log, Log failed)
    : choice_(std::move(choice)),
      text_out_(text_out),
      log_(std::move(log)),
      failed_(std::move(failed)) {
  // Tests whether a queue was given, not its text: an empty name still builds a sender. The
  // callbacks capture this, so the object has to stay at its address while the sender lives.
  if (choice_.lp_queue) {
    sender_ = std::make_unique<QueueSender>(
        *choice_.lp_queue, choice_.lp_timeout_ms,
        [this](int job, const std::string& text) { LogJob(job, text); },
        [this](int job, const std::string& reason) { Fail(job, reason); });
  }
}

JobOutputs::~JobOutputs() {
  // The sender goes first because its callbacks lock mutex_ and call log_ and failed_, which must
  // still exist.
  sender_.reset();
  pdf_.Close();
  // The path is non-empty only when a job was begun and not ended, so a half-written PDF is
  // removed, a numbered one included.
  if (!working_path_.empty()) unlink(working_path_.c_str());
}

// The user's name for the file being written: the PDF they named, never its working copy.
std::string JobOutputs::ShownPath() const {
  const bool named = !choice_.pdf_path.empty() && choice_.pdf_dir.empty();
  return named ? choice_.pdf_path : working_path_;
}

void JobOutputs::LogJob(int job, const std::string& text) {
  std::lock_guard lock(mutex_);
  log_("työ " + std::to_string(job) + ": " + text);
}

// Holds the lock during both callbacks. They must not call LogJob, Fail or Failures, since
// std::mutex cannot be locked twice by one thread.
void JobOutputs::Fail(int job, const std::string& reason) {
  std::lock_guard lock(mutex_);
  // Two failures in a row from job 3 add one. Job numbers start at 1, so the initial 0 matches no
  // job and the first failure is counted.
  if (job != last_failed_job_) ++failures_;
  last_failed_job_ = job;
  log_("työ " + std::to_string(job) + ": " + reason);
  failed_(reason);
}

int JobOutputs::Failures() {
  std::lock_guard lock(mutex_);
  return failures_;
}

void JobOutputs::Finish(const volatile std::sig_atomic_t& hurry) {
  if (sender_) sender_->Finish(hurry);
}

// The folder's next free number, counting every name there (a link to nowhere too) as taken;
// else a file of our own beside the --pdf target or, when the job goes to CUPS, in the temporary
// folder.
int JobOutputs::CreateWorkingFile(std::string& reason) {
  if (!choice_.pdf_dir.empty()) {
    for (;;) {
      char name[32];
      // The counter carries on between jobs. With 0001 and 0002 taken, the first job fails twice
      // with EEXIST and gets vorkel-0003.pdf, and the next job starts at 4. Past 9999 the name
      // simply grows a digit.
      std::snprintf(name, sizeof name, "/vorkel-%04d.pdf", next_file_number_++);
      working_path_ = choice_.pdf_dir + name;
      const int fd = platform::CreateExactly(working_path_);
      if (fd >= 0) {
        working_is_result_ = true;
        return fd;
      }
      if (errno == EEXIST) continue;
      reason = working_path_ + ": " + platform::CreateReason(errno);
      working_path_.clear();
      return -1;
    }
  }
  // With a queue the working file must outlive delivery for the sender to read, so the target gets
  // a copy and the file need not lie beside it.
  const bool beside_target = !choice_.pdf_path.empty() && !choice_.lp_queue;
  const std::string folder =
      beside_target ? platform::FolderOf(choice_.pdf_path) : TemporaryFolder();
  std::string path;
  const int fd = platform::CreateOwnFile(folder, path, reason);
  if (fd < 0) {
    reason = beside_target ? choice_.pdf_path + ": " + reason
                           : "väliaikaistiedostoa ei voi luoda (TMPDIR): " + reason;
    return -1;
  }
  // Set only on success, so a failed creation leaves no path to unlink.
  working_path_ = path;
  return fd;
}

void JobOutputs::BeginJob() {
  ++job_number_;
  pages_ = 0;
  job_failed_ = false;
  working_path_.clear();
  working_is_result_ = false;
  if (choice_.pdf_dir.empty() && choice_.pdf_path.empty() && !choice_.lp_queue) return;
  std::string reason;
  const int fd = CreateWorkingFile(reason);
  if (fd >= 0) {
    reason = pdf_.Create(fd, choice_.paper);
    // ShownPath may read working_path_, so the message is built before DropWorkingFile clears it.
    if (!reason.empty()) reason = ShownPath() + ": " + reason;
  }
  if (reason.empty()) return;
  job_failed_ = true;
  DropWorkingFile();
  Fail(job_number_, reason);
}

void JobOutputs::WriteText(const Page& page) {
  // BeginJob does not reset this flag, so one failed write ends the text for all later jobs, while
  // their PDFs go on.
  if (text_failed_) return;
  text_buffer_.clear();
  text_.Write(page, text_buffer_);
  // A short write that sets no errno would otherwise be reported with a stale error.
  errno = 0;
  if (std::fwrite(text_buffer_.data(), 1, text_buffer_.size(), text_out_) == text_buffer_.size() &&
      std::fflush(text_out_) == 0) {
    return;
  }
  text_failed_ = true;
  Fail(job_number_, "vakiotulosteeseen ei voi kirjoittaa: " + platform::SystemReason(errno));
}

void JobOutputs::AddPage(const Page& page) {
  ++pages_;
  pdf_.AddPage(page);
  if (choice_.text) WriteText(page);
}

void JobOutputs::DropWorkingFile() {
  if (!working_path_.empty()) unlink(working_path_.c_str());
  working_path_.clear();
}

void JobOutputs::EndJob() {
  if (pdf_.IsOpen()) {
    const std::string reason = pdf_.Close();
    if (reason.empty()) {
      Deliver();
    } else {
      job_failed_ = true;
      Fail(job_number_, ShownPath() + ": " + reason);
    }
  }
  // What is left here is a working file nobody needs, or a failed job's.
  if (!working_is_result_ || job_failed_) DropWorkingFile();
  // A numbered file that was kept must be forgotten here, or the destructor would delete it.
  working_path_.clear();
  LogJob(job_number_, PagesLine(pages_, !job_failed_));
}

// Copies into a new file in the target's folder and puts it over the target only when every write
// and the close have succeeded, so a failed copy leaves the old target untouched.
std::string JobOutputs::CopyTo(const std::string& target) {
  std::string copy;
  std::string reason;
  const int out = platform::CreateOwnFile(platform::FolderOf(target), copy, reason);
  if (out < 0) return target + ": " + reason;
  const int in = open(working_path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) reason = working_path_ + ": " + platform::SystemReason(errno);
  char buffer[1 << 16];
  // The reason is tested before read, so a failed open never reaches it. An interrupted read
  // leaves the reason empty and is tried again; any other error fills it and ends the loop.
  for (ssize_t got = 0; reason.empty() && (got = read(in, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno != EINTR) reason = working_path_ + ": " + platform::SystemReason(errno);
      continue;
    }
    if (const int error =
            platform::WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(got)));
        error != 0) {
      reason = target + ": " + platform::SystemReason(error);
    }
  }
  if (in >= 0) close(in);
  if (close(out) != 0 && reason.empty()) reason = target + ": " + platform::SystemReason(errno);
  if (reason.empty()) reason = platform::PlaceOver(copy, target);
  if (!reason.empty()) unlink(copy.c_str());
  return reason;
}

void JobOutputs::Deliver() {
  if (working_is_result_) LogJob(job_number_, working_path_);
  if (!choice_.pdf_path.empty()) {
    // Moving is possible only when nobody else needs the working file: no numbered result to keep
    // and no queue to feed.
    const bool move = choice_.pdf_dir.empty() && !choice_.lp_queue;
    const std::string reason =
        move ? platform::PlaceOver(working_path_, choice_.pdf_path) : CopyTo(choice_.pdf_path);
    if (!reason.empty()) return Fail(job_number_, reason);
    if (move) working_path_.clear();
    LogJob(job_number_, choice_.pdf_path);
  }
  if (sender_) {
    // The sender removes a working file of its own once it is sent.
    sender_->Send(job_number_, working_path_, !working_is_result_);
    // The sender now owns the temporary file. Clearing the path keeps EndJob from unlinking it
    // before it is sent.
    if (!working_is_result_) working_path_.clear();
  }
}

}  // namespace vorkel::kirjoitin

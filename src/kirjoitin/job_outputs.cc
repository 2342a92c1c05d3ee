/*
 * Takes each job through BeginJob, AddPage and EndJob, writing its PDF to a working file while any
 * text goes straight to text_out. EndJob closes the PDF, and only a clean close leads to Deliver,
 * which gives the file its number, then serves the --pdf target, then hands it to the sender.
 * working_path_ names the file this object must still clean up, so clearing it gives up that duty.
 * The sender may call back from its own thread, so logging and the failure records go through
 * mutex_.
 */
#include "kirjoitin/job_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "kirjoitin/kept_files.h"
#include "kirjoitin/log_lines.h"
#include "platform/own_file.h"
#include "platform/system_reason.h"
#include "platform/write_all.h"

namespace vorkel::kirjoitin {
namespace {

// Whether the file at path would stand in folder itself.
bool StandsIn(const std::string& path, const std::string& folder) {
  // Device and inode are compared instead of the path text, so a symbolic link or another spelling
  // of the same folder still matches. A folder that cannot be examined counts as different.
  struct stat its_folder {};
  struct stat other {};
  return stat(platform::FolderOf(path).c_str(), &its_folder) == 0 &&
         stat(folder.c_str(), &other) == 0 && its_folder.st_dev == other.st_dev &&
         its_folder.st_ino == other.st_ino;
}

}  // namespace

std::string CheckOutputs(const OutputChoice& choice) {
  if (!choice.pdf_dir.empty()) {
    if (std::string reason = platform::CheckFolder(choice.pdf_dir); !reason.empty()) return reason;
    if (!choice.pdf_path.empty() && StandsIn(choice.pdf_path, choice.pdf_dir)) {
      return choice.pdf_path + ": on kansiossa --pdf-dir " + choice.pdf_dir +
             ", jonka tiedostot seuraava työ korvaisi; anna --pdf:lle polku muualta";
    }
  }
  if (!choice.pdf_path.empty()) {
    if (std::string reason = platform::CheckTarget(choice.pdf_path); !reason.empty()) {
      return reason;
    }
  }
  // Needed with a numbered folder too: without one, the working file itself is written in the
  // unsent folder.
  if (choice.lp_queue) return PrepareUnsentFolder(choice.unsent_folder);
  return "";
}

JobOutputs::JobOutputs(OutputChoice choice, std::FILE* text_out, Log log, Log failed)
    : choice_(std::move(choice)),
      text_out_(text_out),
      log_(std::move(log)),
      failed_(std::move(failed)) {
  if (choice_.lp_queue) {
    sender_ = std::make_unique<QueueSender>(
        *choice_.lp_queue, choice_.lp_timeout_ms, choice_.unsent_folder,
        [this](int job, const std::string& text) { LogJob(job, text); },
        [this](const UnsentJob& unsent) { NoteUnsent(unsent); });
  }
}

JobOutputs::~JobOutputs() {
  // The sender goes first because its callbacks use the log, the mutex and unsent_ of this object.
  // A path still set after that belongs to a job cut short, so its file is removed.
  sender_.reset();
  pdf_.Close();
  if (!working_path_.empty()) unlink(working_path_.c_str());
}

// The user's name for the file being written: the PDF they named, never its working copy.
std::string JobOutputs::ShownPath() const {
  // With --pdf and a queue the working file lies in the unsent folder, yet messages still name the
  // --pdf path. With --pdf-dir they name the working file.
  const bool named = !choice_.pdf_path.empty() && choice_.pdf_dir.empty();
  return named ? choice_.pdf_path : working_path_;
}

void JobOutputs::LogJob(int job, const std::string& text) {
  std::lock_guard lock(mutex_);
  log_("työ " + std::to_string(job) + ": " + text);
}

void JobOutputs::Fail(int job, const std::string& reason) {
  std::lock_guard lock(mutex_);
  // Repeated failures of one job in a row count once: if job 3 fails on text and then on its PDF,
  // failures_ rises by one while both reasons are logged. Job numbers start at 1, so the initial 0
  // matches none.
  if (job != last_failed_job_) ++failures_;
  last_failed_job_ = job;
  log_("työ " + std::to_string(job) + ": " + reason);
  failed_(reason);
}

void JobOutputs::NoteUnsent(const UnsentJob& unsent) {
  // Fail takes mutex_ itself and the mutex is not recursive, so the lock below may only be taken
  // after it returns.
  Fail(unsent.job, unsent.reason);
  if (unsent.kept.empty()) return;
  std::lock_guard lock(mutex_);
  unsent_.push_back(unsent);
  log_(UnsentLine(unsent.job, unsent.kept));
}

int JobOutputs::Failures() {
  std::lock_guard lock(mutex_);
  return failures_;
}

std::vector<UnsentJob> JobOutputs::Unsent() {
  std::lock_guard lock(mutex_);
  return unsent_;
}

std::size_t JobOutputs::Room() {
  // Without a queue nothing waits, so the largest size_t stands for no limit.
  return sender_ ? sender_->Room() : static_cast<std::size_t>(-1);
}

void JobOutputs::Finish(std::chrono::steady_clock::time_point deadline,
                        const volatile std::sig_atomic_t& hurry) {
  if (sender_) sender_->Finish(deadline, hurry);
}

// A hidden file of our own: in the folder of numbered jobs, beside the --pdf target, or, when the
// job goes to CUPS, in the folder where it is kept should CUPS not take it.
int JobOutputs::CreateWorkingFile(std::string& reason) {
  const bool in_folder = !choice_.pdf_dir.empty();
  // Beside the target, a plain rename can put the finished file in place, as both names share a
  // folder. With a queue the file must outlive that step, so it starts in the unsent folder and
  // the target gets a copy.
  const bool beside_target = !in_folder && !choice_.pdf_path.empty() && !choice_.lp_queue;
  const std::string folder = in_folder       ? choice_.pdf_dir
                             : beside_target ? platform::FolderOf(choice_.pdf_path)
                                             : choice_.unsent_folder;
  std::string path;
  const int fd = platform::CreateOwnFile(folder, path, reason);
  if (fd < 0) {
    reason = (beside_target ? choice_.pdf_path : folder) + ": " + reason;
    return -1;
  }
  working_path_ = path;
  working_is_result_ = in_folder;
  return fd;
}

void JobOutputs::BeginJob() {
  ++job_number_;
  pages_ = 0;
  job_failed_ = false;
  working_path_.clear();
  working_is_result_ = false;
  // With text alone there is no PDF to open, and EndJob then only logs the page count.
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
  if (text_failed_) return;
  text_buffer_.clear();
  text_.Write(page, text_buffer_);
  // Cleared so that an error left by an earlier call is not reported as this one's. The flush
  // makes a full disk or closed pipe show up at this page, not at a later one.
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
  // A numbered result stays on disk; forgetting its path keeps the destructor from deleting it.
  working_path_.clear();
  LogJob(job_number_, PagesLine(pages_, !job_failed_));
}

// Fills a working file in the target's folder and renames it over the target at the end, so a
// failure midway leaves the old target as it was.
std::string JobOutputs::CopyTo(const std::string& target) {
  std::string copy;
  std::string reason;
  const int out = platform::CreateOwnFile(platform::FolderOf(target), copy, reason);
  if (out < 0) return target + ": " + reason;
  const int in = open(working_path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) reason = working_path_ + ": " + platform::SystemReason(errno);
  char buffer[1 << 16];
  // reason is tested before read, so a failed open never reaches it. An interrupted read leaves
  // reason empty and is tried again; other errors set it and end the loop.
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
  // Closing can report a write error that came late, so it is checked before the copy is put in
  // place. An earlier reason is kept.
  if (close(out) != 0 && reason.empty()) reason = target + ": " + platform::SystemReason(errno);
  if (reason.empty()) reason = platform::PlaceOver(copy, target);
  if (!reason.empty()) unlink(copy.c_str());
  return reason;
}

void JobOutputs::Deliver() {
  if (working_is_result_) {
    std::string placed;
    const std::string reason =
        PlaceNumbered(working_path_, choice_.pdf_dir, next_file_number_, placed);
    if (!reason.empty()) {
      job_failed_ = true;
      return Fail(job_number_, reason);
    }
    // From here on the copy and the sender must read the file under its new name.
    working_path_ = placed;
    LogJob(job_number_, working_path_);
  }
  if (!choice_.pdf_path.empty()) {
    // The file may be moved only when neither the numbered folder nor the queue needs it
    // afterwards.
    const bool move = choice_.pdf_dir.empty() && !choice_.lp_queue;
    const std::string reason =
        move ? platform::PlaceOver(working_path_, choice_.pdf_path) : CopyTo(choice_.pdf_path);
    if (!reason.empty()) return Fail(job_number_, reason);
    if (move) working_path_.clear();
    LogJob(job_number_, choice_.pdf_path);
  }
  if (sender_) {
    // A working file of the sender's own is removed once sent, or kept when it is not.
    sender_->Send(job_number_, working_path_, !working_is_result_);
    // The sender now owns the file. Were the path kept, EndJob would delete the PDF while it may
    // still be waiting to be sent.
    if (!working_is_result_) working_path_.clear();
  }
}

}  // namespace vorkel::kirjoitin

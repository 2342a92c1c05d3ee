#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorkel::platform {
namespace {

constexpr char kLineEndCr = '\r';
constexpr char kLineEndLf = '\n';
constexpr char kEndOfFile = 0x1A;

// The DOS code for a failed open.
int OpenFailureCode(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    default:
      return kAccessDenied;
  }
}

// Opens a name of up to 255 bytes; -1 with errno set on failure.
int OpenPath(const ShortString& name, int flags) {
  char path[ShortString::kCapacity + 1];
  std::memcpy(path, name.View().data(), name.Length());
  path[name.Length()] = '\0';
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A copy of a bound descriptor, or the named file opened; -1 with errno set on failure.
int OpenBound(int source_fd, const ShortString& name, int flags) {
  if (source_fd >= 0) return ::fcntl(source_fd, F_DUPFD_CLOEXEC, 0);
  return OpenPath(name, flags);
}

// Reads what the descriptor has, up to size bytes, retrying an interrupted read; -1 on failure.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
  ssize_t count;
  do {
    count = ::read(fd, into, size);
  } while (count < 0 && errno == EINTR);
  return count;
}

// A failure on a handle that is not open the right way: closed, or open the other way.
int WrongModeCode(bool is_open, int other_way_code) {
  return is_open ? other_way_code : kFileNotOpen;
}

}  // namespace

void TextFile::Assign(std::string_view name) {
  Close();
  name_.Assign(name);
  source_fd_ = -1;
  assigned_ = true;
}

void TextFile::AssignDescriptor(int fd, std::string_view name) {
  Close();
  name_.Assign(name);
  source_fd_ = fd;
  assigned_ = true;
}

void TextFile::Reset() {
  if (!assigned_) return Fail(kFileNotAssigned);
  Close();
  // Not blocking: opening a pipe that nobody writes would wait for ever.
  const int fd = OpenBound(source_fd_, name_, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return Fail(OpenFailureCode(errno), errno);
  struct stat status;
  // Only a regular file has an end: a pipe may never close and a device may never run dry.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return Fail(kAccessDenied);
  }
  fd_ = fd;
  mode_ = Mode::kInput;
  at_end_ = false;
  position_ = 0;
  filled_ = 0;
  translating_ = false;
}

TextForm TextFile::DetectForm() {
  if (mode_ != Mode::kInput || result_ != 0 || ::lseek(fd_, 0, SEEK_CUR) != 0) return {};
  TextFormScanner scanner;
  while (Fill()) scanner.Scan(std::string_view(buffer_, filled_));
  const bool rewound = ::lseek(fd_, 0, SEEK_SET) == 0;
  at_end_ = false;
  position_ = 0;
  filled_ = 0;
  // A file that could not be read through is read as it is, its failure pending.
  if (!rewound) Fail(kDiskReadError);
  if (result_ != 0) return {};
  const TextForm form = scanner.Result();
  translating_ = !form.AsIs();
  reader_ = TextFormReader(form);
  return form;
}

void TextFile::Rewrite() {
  if (!assigned_) return Fail(kFileNotAssigned);
  Close();
  // Not blocking while opening, as a pipe that nobody reads would wait for ever; blocking after.
  const int fd = OpenBound(source_fd_, name_, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK);
  if (fd < 0) return Fail(OpenFailureCode(errno), errno);
  if (source_fd_ < 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  mode_ = Mode::kOutput;
  at_end_ = false;
  position_ = 0;
  filled_ = 0;
}

void TextFile::Close() {
  if (fd_ < 0) return;
  Flush();
  // A failed close of a written file can mean lost data (a full or remote disk).
  if (::close(fd_) != 0 && mode_ == Mode::kOutput) Fail(kDiskWriteError, errno);
  fd_ = -1;
  mode_ = Mode::kClosed;
  position_ = 0;
  filled_ = 0;
}

int TextFile::IoResult() {
  const int result = result_;
  result_ = 0;
  return result;
}

bool TextFile::Eof() {
  if (mode_ != Mode::kInput) {
    Fail(WrongModeCode(IsOpen(), kNotOpenForInput));
    return true;
  }
  if (at_end_) return true;
  if (position_ >= filled_ && !Fill())
    at_end_ = true;
  else if (buffer_[position_] == kEndOfFile)
    at_end_ = true;
  return at_end_;
}

char TextFile::ReadChar() {
  if (Eof()) return kEndOfFile;
  return buffer_[position_++];
}

void TextFile::ReadLine(ShortString& line) {
  line.Clear();
  while (line.Length() < ShortString::kCapacity && !Eof() && buffer_[position_] != kLineEndCr) {
    line.Append(buffer_[position_++]);
  }
}

void TextFile::SkipLine() {
  while (!Eof()) {
    if (buffer_[position_++] == kLineEndCr) {
      if (!Eof() && buffer_[position_] == kLineEndLf) ++position_;
      return;
    }
  }
}

void TextFile::Write(std::string_view text) {
  if (mode_ != Mode::kOutput) return Fail(WrongModeCode(IsOpen(), kNotOpenForOutput));
  while (!text.empty()) {
    // UTF-8 is made as the text comes, straight into the buffer: as many bytes as surely fit.
    const std::size_t room = kBufferSize - filled_;
    const std::size_t count = std::min(
        text.size(), output_form_ == OutputForm::kCp437 ? room : (room - 1) / kMaxUtf8PerByte);
    if (count == 0) {
      Flush();
      continue;
    }
    if (output_form_ == OutputForm::kCp437) {
      std::memcpy(buffer_ + filled_, text.data(), count);
      filled_ += count;
    } else {
      filled_ += GlyphsToUtf8(text.substr(0, count), buffer_ + filled_);
    }
    text.remove_prefix(count);
  }
}

void TextFile::Flush() {
  if (mode_ != Mode::kOutput) return;
  WriteOut(buffer_, filled_);
  // Bytes that could not be written are dropped, so a full disk cannot fill the buffer for ever.
  filled_ = 0;
}

bool TextFile::WriteOut(const char* bytes, std::size_t count) {
  std::size_t written = 0;
  while (written < count) {
    const ssize_t done = ::write(fd_, bytes + written, count - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      Fail(kDiskWriteError, done < 0 ? errno : 0);
      return false;
    }
    written += static_cast<std::size_t>(done);
  }
  return true;
}

bool TextFile::Fill() {
  if (translating_) return FillTranslated();
  position_ = 0;
  filled_ = 0;
  const ssize_t count = ReadSome(fd_, buffer_, kBufferSize);
  if (count < 0) {
    Fail(kDiskReadError, errno);
    return false;
  }
  filled_ = static_cast<std::size_t>(count);
  return count > 0;
}

bool TextFile::FillTranslated() {
  position_ = 0;
  filled_ = 0;
  while (filled_ == 0) {  // a piece may translate to nothing (a byte order mark, a cut sequence)
    const ssize_t count = ReadSome(fd_, raw_, kRawSize);
    if (count < 0) {
      Fail(kDiskReadError, errno);
      return false;
    }
    if (count == 0) return false;
    filled_ = reader_.Translate(std::string_view(raw_, static_cast<std::size_t>(count)), buffer_);
  }
  return true;
}

void TextFile::Fail(int code, int system_error) {
  if (result_ == 0) result_ = code;
  if (system_error != 0) system_error_ = system_error;
}

}  // namespace vorkel::platform

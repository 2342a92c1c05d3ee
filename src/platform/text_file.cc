#include "platform/text_file.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/interrupt.h"
#include "text/byte_scan.h"

namespace vorkel::platform {
namespace {

constexpr char kLineEndCr = '\r';
constexpr char kLineEndLf = '\n';
constexpr char kEndOfFile = 0x1A;
// A crash waits up to a second for the writer's thread to finish what it has in hand.
constexpr int kCrashWaits = 1000;
constexpr long kCrashWaitNs = 1'000'000;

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

using TerminatedName = char[ShortString::kCapacity + 1];

// The name with a NUL after it, for the system's calls.
void Terminate(const ShortString& name, TerminatedName& path) {
  std::memcpy(path, name.View().data(), name.Length());
  path[name.Length()] = '\0';
}

// Opens a name of up to 255 bytes; -1 with errno set on failure.
int OpenPath(const ShortString& name, int flags) {
  TerminatedName path;
  Terminate(name, path);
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

// Reads what the descriptor has, up to size bytes: one bounded step. -1 on failure, and when a
// signal is pending, so that a load of gigabytes ends at the signal.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
  ssize_t count = -1;
  while (PendingInterrupt() == 0) {
    count = ::read(fd, into, size);
    if (count >= 0 || errno != EINTR) return count;
  }
  errno = EINTR;
  return -1;
}

bool HasRoomNow(int fd) {
  pollfd target{fd, POLLOUT, 0};
  return ::poll(&target, 1, 0) > 0 && (target.revents & POLLOUT) != 0;
}

TextFile* g_crash_file = nullptr;

void WriteCrashFile() {
  if (TextFile* file = g_crash_file) file->WriteWholeLinesNow();
}

// A failure on a handle that is not open the right way: closed, or open the other way.
int WrongModeCode(bool is_open, int other_way_code) {
  return is_open ? other_way_code : kFileNotOpen;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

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
  opened_identity_ = FileIdentity{status.st_dev, status.st_ino};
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

bool TextFile::Holds(const FileIdentity& file) const {
  if (opened_identity_ == file) return true;
  if (source_fd_ >= 0) return IdentityOf(source_fd_) == file;
  TerminatedName path;
  Terminate(name_, path);
  struct stat status;
  return ::stat(path, &status) == 0 && FileIdentity{status.st_dev, status.st_ino} == file;
}

void TextFile::Rewrite() {
  if (!assigned_) return Fail(kFileNotAssigned);
  Close();
  refused_as_guarded_ = false;
  // Not blocking: a pipe that nobody reads would wait for ever at the open, a stalled reader at
  // a write. Not emptied at the open: a link made to the guarded file since the name was given
  // must find it whole.
  const int fd = OpenBound(source_fd_, name_, O_WRONLY | O_CREAT | O_NONBLOCK);
  if (fd < 0) return Fail(OpenFailureCode(errno), errno);
  struct stat status;
  const bool known = ::fstat(fd, &status) == 0;
  if (known && guarded_ != nullptr && guarded_->Holds(FileIdentity{status.st_dev, status.st_ino})) {
    ::close(fd);
    refused_as_guarded_ = true;
    return Fail(kAccessDenied);
  }
  regular_ = known && S_ISREG(status.st_mode);
  // A named file is emptied now. A file given already open may hold bytes before ours: they are
  // never cut.
  if (regular_ && source_fd_ < 0 && ::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(kAccessDenied, error);
  }
  write_failed_ = false;
  const off_t start = regular_ ? ::lseek(fd, 0, SEEK_CUR) : 0;
  file_end_ = start > 0 ? start : 0;
  line_end_ = file_end_;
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

bool TextFile::Eof() {
  if (mode_ != Mode::kInput) {
    Fail(WrongModeCode(IsOpen(), kNotOpenForInput));
    return true;
  }
  if (at_end_) return true;
  if ((position_ >= filled_ && !Fill()) || buffer_[position_] == kEndOfFile) at_end_ = true;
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

bool TextFile::TextAfterEnd() {
  if (mode_ != Mode::kInput || !at_end_ || position_ >= filled_) return false;
  ++position_;  // the Ctrl-Z itself
  for (;;) {
    for (; position_ < filled_; ++position_) {
      const char c = buffer_[position_];
      if (c != ' ' && c != '\t' && c != kLineEndCr && c != kLineEndLf && c != kEndOfFile) {
        return true;
      }
    }
    if (!Fill()) return false;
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
    const std::size_t room = out_size_ - filled_;
    const std::size_t count = std::min(
        text.size(), output_form_ == OutputForm::kCp437 ? room : (room - 1) / kMaxUtf8PerByte);
    if (count == 0) {
      Flush(true);
      continue;
    }
    if (output_form_ == OutputForm::kCp437) {
      std::memcpy(out_ + filled_, text.data(), count);
      filled_ += count;
    } else {
      filled_ += GlyphsToUtf8(text.substr(0, count), out_ + filled_);
    }
    text.remove_prefix(count);
  }
}

namespace {

// Copies text to out sixteen bytes at a time, the last sixteen overlapping the ones before.
void CopyLine(std::string_view text, char* out) {
  const std::size_t size = text.size();
  if (size < 16) {
    std::memcpy(out, text.data(), size);
    return;
  }
  for (std::size_t i = 0; i + 16 < size; i += 16) std::memcpy(out + i, text.data() + i, 16);
  std::memcpy(out + size - 16, text.data() + size - 16, 16);
}

}  // namespace

void TextFile::WriteLine(std::string_view text) {
  // Most lines fit with their line end: the bytes go in at once, as two writes would put them.
  const std::size_t count = text.size() + 2;
  const std::size_t room = out_size_ - filled_;
  const bool cp437 = output_form_ == OutputForm::kCp437;
  if (mode_ != Mode::kOutput || (cp437 ? count : Utf8Room(count)) > room) {
    Write(text);
    WriteLineEnd();
    return;
  }
  char* out = out_ + filled_;
  std::size_t written;
  if (cp437 || PrintableAscii(text)) {
    // The line's bytes as they are.
    CopyLine(text, out);
    written = text.size();
    if (cp437) out[written++] = '\r';
    out[written++] = '\n';
  } else {
    // CR is no glyph of a UTF-8 file: the line ends with LF alone.
    written = GlyphsToUtf8(text, out);
    out[written++] = '\n';
  }
  filled_ += written;
}

namespace {
// Widened lines go in sixteen bytes at a time.
constexpr int kChunk = 16;
}  // namespace

inline char* TextFile::WideLineRoom(const ShortString& line, int widened, bool printable_ascii) {
  // The buffer needs room past the line, and the reads stay inside the string's storage.
  const bool fits = mode_ == Mode::kOutput && widened <= ShortString::kCapacity &&
                    static_cast<std::size_t>(widened + 2 + 2 * kChunk) <= out_size_ - filled_ &&
                    line.Length() + kChunk <= ShortString::kCapacity;
  if (!fits ||
      (output_form_ == OutputForm::kUtf8 && !printable_ascii && !PrintableAscii(line.View()))) {
    return nullptr;
  }
  return out_ + filled_;
}

void TextFile::WriteWidenedCopy(const ShortString& line, const ShortString::BlankRun* runs,
                                int count) {
  ShortString wide = line;
  wide.InsertBlankRuns(runs, count);
  WriteLine(wide.View());
}

void TextFile::WriteDoubledGlyphs(const ShortString& line, ShortString::DoubledBlanks doubled) {
  const std::string_view text = line.View();
  const auto widened = static_cast<std::size_t>(line.Length() + doubled.count);
  if (mode_ != Mode::kOutput || output_form_ != OutputForm::kUtf8 ||
      widened > ShortString::kCapacity || Utf8Room(widened) + 1 > out_size_ - filled_) {
    ShortString wide = line;
    wide.DoubleBlanks(doubled);
    return WriteLine(wide.View());
  }
  // A UTF-8 line with other glyphs than ASCII: each piece up to a doubled blank made UTF-8 as it
  // goes in, then the blank again.
  char* out = out_ + filled_;
  std::size_t from = 0;
  for (std::uint64_t bits = doubled.bits; bits != 0; bits &= bits - 1) {
    const auto stop = static_cast<std::size_t>(doubled.base + std::countr_zero(bits) + 1);
    out += GlyphsToUtf8(text.substr(from, stop - from), out);
    *out++ = ' ';
    from = stop;
  }
  out += GlyphsToUtf8(text.substr(from), out);
  *out++ = '\n';
  filled_ = static_cast<std::size_t>(out - out_);
}

inline void TextFile::EndWideLine(char* out) {
  if (output_form_ == OutputForm::kCp437) *out++ = '\r';
  *out++ = '\n';
  filled_ = static_cast<std::size_t>(out - out_);
}

void TextFile::WriteWidenedLine(const ShortString& line, const ShortString::BlankRun* runs,
                                int count) {
  int widened = line.Length();
  for (int r = 0; r < count; ++r) widened += runs[r].count;
  char* out = WideLineRoom(line, widened, false);
  if (out == nullptr) return WriteWidenedCopy(line, runs, count);
  const char* text = line.View().data();
  // The line up to its leftmost run as it is; then each run's blanks and the text up to the next
  // run, mostly one step each.
  int from = count > 0 ? runs[count - 1].at : line.Length();
  for (int i = 0; i < from; i += kChunk) std::memcpy(out + i, text + i, kChunk);
  out += from;
  for (int r = count - 1; r >= 0; --r) {
    const int blanks = runs[r].count;
    std::memset(out, ' ', kChunk);
    if (blanks > kChunk) std::memset(out, ' ', static_cast<std::size_t>(blanks));
    out += blanks;
    const int stop = r > 0 ? runs[r - 1].at : line.Length();
    std::memcpy(out, text + from, kChunk);
    for (int i = kChunk; i < stop - from; i += kChunk)
      std::memcpy(out + i, text + from + i, kChunk);
    out += stop - from;
    from = stop;
  }
  EndWideLine(out);
}

void TextFile::WriteDoubledLine(const ShortString& line, ShortString::DoubledBlanks doubled,
                                bool printable_ascii) {
  const int length = line.Length();
  char* out = WideLineRoom(line, length + doubled.count, printable_ascii);
  if (out == nullptr) return WriteDoubledGlyphs(line, doubled);
  // Text byte i lands at out + i, out moving on by one at each doubled blank.
  const char* text = line.View().data();
  int from = 0;
  for (std::uint64_t bits = doubled.bits; bits != 0; bits &= bits - 1) {
    const int stop = doubled.base + std::countr_zero(bits) + 1;  // just past the blank
    for (int i = from; i < stop; i += kChunk) std::memcpy(out + i, text + i, kChunk);
    out[stop] = ' ';
    ++out;
    from = stop;
  }
  for (int i = from; i < length; i += kChunk) std::memcpy(out + i, text + i, kChunk);
  EndWideLine(out + length);
}

void TextFile::Flush(bool whole_lines) {
  if (mode_ != Mode::kOutput) return;
  std::size_t end = filled_;
  if (whole_lines) {
    while (end > 0 && out_[end - 1] != kLineEndLf) --end;
    if (end == 0) end = filled_;  // a buffer without a line end goes out as it is
  }
  if (writer_ != nullptr) return HandOver(end, !whole_lines);
  if (write_failed_ && end > 0) {
    Fail(kDiskWriteError);
  } else {
    WriteOut(out_, end);
  }
  // Bytes that could not be written are dropped, so a full disk cannot fill the buffer for ever.
  // The kept part moves down before the flush's progress is forgotten, so a crash between them
  // writes nothing twice.
  const std::size_t kept = filled_ - end;
  filled_ = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  flushed_ = 0;
  std::memmove(out_, out_ + end, kept);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  filled_ = kept;
}

int TextFile::WriteAll(const char* bytes, std::size_t count) {
  RoomWaiter waiter(fd_, source_fd_ >= 0 ? 0 : stall_ms_);
  std::size_t written = 0;
  int error = EINTR;  // the program is ending
  while (written < count) {
    std::size_t chunk = count - written;
    // The program is ending: a reader that is not ready now does not hold it up.
    if (!regular_ && PendingInterrupt() != 0) {
      if (!HasRoomNow(fd_)) break;
      chunk = std::min<std::size_t>(chunk, PIPE_BUF);  // fits without blocking once poll said so
    }
    ssize_t done;
    {
      const CrashSignalsHeld held;  // a crash lands after flushed_ counts what this write took
      done = ::write(fd_, bytes + written, chunk);
      if (done > 0 && bytes == buffer_) flushed_ = written + static_cast<std::size_t>(done);
    }
    if (done > 0) {
      const char* taken = bytes + written;
      if (const void* lf = ::memrchr(taken, kLineEndLf, static_cast<std::size_t>(done))) {
        line_end_ = file_end_ + (static_cast<const char*>(lf) - taken) + 1;
      }
      file_end_ += done;
      written += static_cast<std::size_t>(done);
      waiter.Accepted();
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      error = done < 0 ? errno : EIO;
      break;
    }
    const RoomWait wait = waiter.Await();
    if (wait == RoomWait::kRoom) continue;
    if (wait == RoomWait::kStalled) error = EAGAIN;  // the reader takes nothing
    break;
  }
  if (written == count) return 0;
  // Out of room: the file is cut back to its last line end, so it never ends inside a line.
  if (regular_ && (error == ENOSPC || error == EFBIG || error == EDQUOT) && line_end_ < file_end_) {
    if (::ftruncate(fd_, line_end_) == 0) file_end_ = line_end_;
  }
  return error;
}

bool TextFile::WriteOut(const char* bytes, std::size_t count) {
  const int error = WriteAll(bytes, count);
  if (error == 0) return true;
  write_failed_ = true;
  Fail(kDiskWriteError, error);
  return false;
}

void TextFile::UseWriter(WriterThread& writer) {
  Close();
  writer.Start();
  writer_ = &writer;
  out_which_ = 0;
  out_ = writer.Buffer(0);
  out_size_ = WriterThread::kBufferSize;
}

void TextFile::HandOver(std::size_t end, bool wait) {
  MergeWriter();
  if (write_failed_ && end > 0) {
    Fail(kDiskWriteError);
  } else if (end > 0) {
    // A crash from now on writes only what follows the handed bytes.
    flushed_ = end;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    writer_->Hand(
        [](void* file, const char* bytes, std::size_t count) {
          return static_cast<TextFile*>(file)->WriteAll(bytes, count);
        },
        this, out_, end);
  }
  // The rest moves to the other buffer; a crash meanwhile finds nothing to write.
  const std::size_t kept = filled_ - end;
  const char* rest = out_ + end;
  filled_ = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  out_which_ = 1 - out_which_;
  out_ = writer_->Buffer(out_which_);
  flushed_ = 0;
  std::memcpy(out_, rest, kept);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  filled_ = kept;
  if (wait) MergeWriter();
}

void TextFile::MergeWriter() {
  const int error = writer_->Wait();
  if (error == 0) return;
  write_failed_ = true;
  Fail(kDiskWriteError, error);
}

void TextFile::WriteWholeLinesNow() {
  if (mode_ != Mode::kOutput || filled_ > out_size_) return;
  // What the writer's thread has in hand goes first: it is waited for a while.
  for (int waits = 0; writer_ != nullptr && writer_->Busy() && waits < kCrashWaits; ++waits) {
    const timespec pause{0, kCrashWaitNs};
    ::nanosleep(&pause, nullptr);
  }
  if (writer_ != nullptr && writer_->Busy()) return;
  std::size_t end = filled_;
  while (end > 0 && out_[end - 1] != kLineEndLf) --end;
  for (std::size_t done = flushed_; done < end;) {
    const ssize_t count = ::write(fd_, out_ + done, end - done);
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  filled_ = 0;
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

WholeLinesOnCrash::WholeLinesOnCrash(TextFile& file) {
  static const bool added = (AddCrashAction(WriteCrashFile), true);
  static_cast<void>(added);
  g_crash_file = &file;
}

WholeLinesOnCrash::~WholeLinesOnCrash() {
  g_crash_file = nullptr;
}

void TextFile::Fail(int code, int system_error) {
  if (result_ == 0) result_ = code;
  if (system_error != 0) system_error_ = system_error;
}

}  // namespace vorkel::platform

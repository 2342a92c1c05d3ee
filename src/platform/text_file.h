#pragma once
// Text files as the routines know them, over POSIX files. A handle is bound to a name, then opened
// for reading or created for writing. A line ends at CR, and an LF right after the CR belongs to
// that line end; the file ends at the end of its data or at the first Ctrl-Z (1Ah). Nothing
// throws: every operation leaves a result code on the handle, 0 on success, which IoResult() reads
// and clears. Reading and writing go through a fixed buffer inside the handle; nothing is
// allocated.
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/room_waiter.h"
#include "platform/writer_thread.h"
#include "text/short_string.h"
#include "text/text_form.h"

namespace vorkel::platform {

// Result codes, as the DOS file services numbered them.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kFileNotAssigned = 102;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kNotOpenForInput = 104;
inline constexpr int kNotOpenForOutput = 105;

// A file as the system tells files apart, whatever names lead to it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
// The file open on fd; nothing when fstat fails.
std::optional<FileIdentity> IdentityOf(int fd);

class TextFile {
 public:
  static constexpr std::size_t kBufferSize = 65536;

  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { Close(); }

  // Binds the handle to a file name (a path of up to 255 bytes); the file is not touched.
  void Assign(std::string_view name);
  // Binds the handle to a descriptor the program already has (standard output): opening uses a
  // copy of it, and nothing is created or emptied. Its reader sets the pace (a pager may wait
  // for ever); only a signal ends a wait on it.
  void AssignDescriptor(int fd, std::string_view name);
  std::string_view Name() const { return name_.View(); }

  // Opens the bound file for reading, its bytes as they are. A folder, a pipe, a device or an
  // unreadable file fails. Reading goes in steps of at most kBufferSize bytes, and a pending
  // signal fails the next step (kDiskReadError), so a long load ends at once.
  void Reset();
  // Scans the file just opened once and reads it from now on in the form found: a file without
  // any CR gets CR LF for each LF, and a UTF-8 file is read as code page 437. A file that cannot
  // be scanned and read again from its start (a pipe) is read as it is.
  TextForm DetectForm();
  // Creates the bound file, or empties it, for writing. A named pipe or device whose reader takes
  // no byte for the stall bound fails the write (kDiskWriteError); a slow one is waited for.
  // The file is opened first and emptied only once it is known not to be the guarded one.
  void Rewrite();
  // From now on Rewrite never empties nor writes the file read last opened, nor the one at its
  // name now, whatever names lead to it: it fails (kAccessDenied) and RefusedAsGuarded() is set.
  void Guard(const TextFile& read) { guarded_ = &read; }
  bool RefusedAsGuarded() const { return refused_as_guarded_; }
  // The file last opened for reading; nothing before one was.
  std::optional<FileIdentity> OpenedIdentity() const { return opened_identity_; }
  // Whether file is the one last opened for reading, or the one bound now: the descriptor, or
  // the file at the name.
  bool Holds(const FileIdentity& file) const;
  void SetStallBound(int stall_ms) { stall_ms_ = stall_ms; }
  // From now on written bytes gather in the writer's buffers, and each full one is written on the
  // writer's thread while the next fills; a failure there counts from the next hand-off or
  // flush. The writer is started here; it outlives the handle's writing (call before Rewrite).
  void UseWriter(WriterThread& writer);
  // Writes out what is buffered and closes; closing a closed handle does nothing.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // The result code of the operations since the last call, which clears it. A later failure does
  // not replace a pending one.
  int IoResult() {
    const int result = result_;
    result_ = 0;
    return result;
  }
  // The system's error number (errno) of the latest failed open, read, write or close, which
  // says why; 0 while none has failed. Reading the result code leaves it.
  int SystemError() const { return system_error_; }

  // Reading. At the end of the file ReadChar gives Ctrl-Z and the line reads give empty lines.
  bool Eof();
  char ReadChar();
  // Reads up to the line end (not past it) into line, keeping the first 255 characters.
  void ReadLine(ShortString& line);
  // At the end of a file that a Ctrl-Z ended: whether anything but blanks, line ends and
  // further Ctrl-Z follow it. Reads on to the end of the data; false at any other end.
  bool TextAfterEnd();
  // Moves past the rest of the current line and its line end.
  void SkipLine();
  // ReadLine, then SkipLine: one whole line.
  void ReadWholeLine(ShortString& line) {
    ReadLine(line);
    SkipLine();
  }

  // Writing. In UTF-8 form the bytes reach the file as GlyphsToUtf8 gives them; the form lasts
  // until it is changed.
  enum class OutputForm { kCp437, kUtf8 };
  void SetOutputForm(OutputForm form) { output_form_ = form; }
  void Write(std::string_view text);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  void WriteLineEnd() { Write("\r\n"); }
  // Write(text), then WriteLineEnd, in one pass when both fit the buffer.
  void WriteLine(std::string_view text);
  // WriteLine of line with the blank runs inserted (as ShortString::InsertBlankRuns does), the
  // widening made as the bytes go into the buffer.
  void WriteWidenedLine(const ShortString& line, const ShortString::BlankRun* runs, int count);
  // The same for the doubled blanks (as ShortString::DoubleBlanks does); printable_ascii tells
  // that the line is known to hold only printable ASCII, so UTF-8 needs no look at it.
  void WriteDoubledLine(const ShortString& line, ShortString::DoubledBlanks doubled,
                        bool printable_ascii);
  // Hands buffered bytes to the system now. Once a signal is pending, a pipe or device takes only
  // what it takes without a wait, and the rest is dropped. After a failed write nothing more is
  // written until Rewrite (a stalled reader is waited for once); each such flush fails too.
  // Writes the buffer out; with whole_lines, only up to its last line end, the rest kept for the
  // next write, so that what is in the file ends on a whole line at any moment.
  void Flush(bool whole_lines = false);
  // For a crash: writes the buffered bytes up to their last line end with write(2) alone, which is
  // safe in a signal handler.
  void WriteWholeLinesNow();

 private:
  enum class Mode { kClosed, kInput, kOutput };
  static constexpr std::size_t kRawSize = kBufferSize / TextFormReader::kMaxGrowth;
  bool Fill();
  bool FillTranslated();
  bool WriteOut(const char* bytes, std::size_t count);  // false after a failed write
  // Writes all of bytes; 0 or the system's error number. A failure on a full disk cuts the file
  // back to its last line end.
  int WriteAll(const char* bytes, std::size_t count);
  // Flush through the writer: bytes up to end go to its thread, the rest moves to its other
  // buffer; with wait, the flush ends when they are written.
  void HandOver(std::size_t end, bool wait);
  // Waits for the writer; a failure of what it wrote is this handle's.
  void MergeWriter();
  void Fail(int code, int system_error = 0);
  // Where a line widened to widened bytes goes straight into the buffer, read from the line in
  // fixed steps; nothing when it must be widened first and written as any line.
  char* WideLineRoom(const ShortString& line, int widened, bool printable_ascii);
  // The widened line made in a copy first and written as any line: the rare way, out of line.
  [[gnu::noinline]] void WriteWidenedCopy(const ShortString& line,
                                          const ShortString::BlankRun* runs, int count);
  // The doubled blanks of a UTF-8 line that is not all ASCII, made as the line is; any other
  // line widened in a copy first.
  [[gnu::noinline]] void WriteDoubledGlyphs(const ShortString& line,
                                            ShortString::DoubledBlanks doubled);
  // The line end after a widened line that ends at out.
  void EndWideLine(char* out);

  ShortString name_;
  bool assigned_ = false;
  const TextFile* guarded_ = nullptr;
  bool refused_as_guarded_ = false;
  std::optional<FileIdentity> opened_identity_;
  int source_fd_ = -1;  // the descriptor bound by AssignDescriptor
  int fd_ = -1;
  bool regular_ = false;  // writes to a regular file never wait for a reader
  bool write_failed_ = false;
  off_t file_end_ = 0;  // where the next byte lands in a regular file
  off_t line_end_ = 0;  // just past the last line end written there
  int stall_ms_ = kStallMs;
  Mode mode_ = Mode::kClosed;
  int result_ = 0;
  int system_error_ = 0;
  bool at_end_ = false;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::size_t flushed_ = 0;  // bytes of the buffer a flush under way has written, for a crash
  TextFormReader reader_;
  bool translating_ = false;
  OutputForm output_form_ = OutputForm::kCp437;
  char buffer_[kBufferSize];
  char raw_[kRawSize];  // a file's own bytes before they are translated
  // Where written bytes gather: buffer_, or a buffer of the writer.
  WriterThread* writer_ = nullptr;
  char* out_ = buffer_;
  std::size_t out_size_ = kBufferSize;
  int out_which_ = 0;  // which buffer of the writer out_ is
};

// While alive, a crash signal writes the file's buffered whole lines before the process ends.
class WholeLinesOnCrash {
 public:
  explicit WholeLinesOnCrash(TextFile& file);
  ~WholeLinesOnCrash();
  WholeLinesOnCrash(const WholeLinesOnCrash&) = delete;
  WholeLinesOnCrash& operator=(const WholeLinesOnCrash&) = delete;
};

}  // namespace vorkel::platform

#pragma once
// Text files as the routines know them, over POSIX files. A handle is bound to a name, then opened
// for reading or created for writing. A line ends at CR, and an LF right after the CR belongs to
// that line end; the file ends at the end of its data or at the first Ctrl-Z (1Ah). Nothing
// throws: every operation leaves a result code on the handle, 0 on success, which IoResult() reads
// and clears. Reading and writing go through a fixed buffer inside the handle; nothing is
// allocated.
#include <cstddef>
#include <string_view>

#include "platform/short_string.h"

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

class TextFile {
 public:
  static constexpr std::size_t kBufferSize = 8192;

  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { Close(); }

  // Binds the handle to a file name (a path of up to 255 bytes); the file is not touched.
  void Assign(std::string_view name);
  std::string_view Name() const { return name_.View(); }

  // Opens the bound file for reading. A folder or an unreadable file fails.
  void Reset();
  // Creates the bound file, or empties it, for writing.
  void Rewrite();
  // Writes out what is buffered and closes; closing a closed handle does nothing.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // The result code of the operations since the last call, which clears it. A later failure does
  // not replace a pending one.
  int IoResult();

  // Reading. At the end of the file ReadChar gives Ctrl-Z and the line reads give empty lines.
  bool Eof();
  char ReadChar();
  // Reads up to the line end (not past it) into line, keeping the first 255 characters.
  void ReadLine(ShortString& line);
  // Moves past the rest of the current line and its line end.
  void SkipLine();
  // ReadLine, then SkipLine: one whole line.
  void ReadWholeLine(ShortString& line) {
    ReadLine(line);
    SkipLine();
  }

  // Writing.
  void Write(std::string_view text);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  void WriteLineEnd() { Write("\r\n"); }
  // Hands buffered bytes to the system now (the interrupted program calls it before it ends).
  void Flush();

 private:
  enum class Mode { kClosed, kInput, kOutput };
  bool Fill();
  void Fail(int code);

  ShortString name_;
  bool assigned_ = false;
  int fd_ = -1;
  Mode mode_ = Mode::kClosed;
  int result_ = 0;
  bool at_end_ = false;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  char buffer_[kBufferSize];
};

}  // namespace vorkel::platform

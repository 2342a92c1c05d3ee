#pragma once
// Bytes held in a memory file, so that they are read by a path as any file is (an editor's text,
// standard input). The file goes with the object.
#include <string>
#include <string_view>

namespace vorkel::platform {

class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Where the bytes are read ("/proc/self/fd/N"); "" when they could not be held.
  const std::string& Path() const { return path_; }
  int SystemError() const { return system_error_; }  // why not (errno)

 private:
  int fd_ = -1;
  int system_error_ = 0;
  std::string path_;
};

}  // namespace vorkel::platform

// A private folder for tests, the fuzz targets and the benchmarks, gone with all it holds when
// its owner goes, so that no run leaves files behind.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vorkel::platform {

class TempFolder {
 public:
  // Makes a fresh folder named prefix + six random characters under $TMPDIR, or /tmp without it.
  // On failure Path() is empty and Made() false; the caller reports it.
  explicit TempFolder(std::string_view prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" +
                          std::string(prefix) + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    // Absolute, so that the path still holds after a chdir.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(pattern, error);
    path_ = error ? pattern : absolute.lexically_normal().string();
  }
  // Removes the folder and everything in it; a failure is ignored, never thrown.
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  // The path of name inside the folder; empty when there is no folder, so nothing lands in "/".
  std::string PathOf(std::string_view name) const {
    return path_.empty() ? std::string() : path_ + "/" + std::string(name);
  }

 private:
  std::string path_;
};

}  // namespace vorkel::platform

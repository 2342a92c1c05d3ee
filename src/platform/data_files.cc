#include "platform/data_files.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>

#ifndef VORKEL_DATA_FROM_BIN
#define VORKEL_DATA_FROM_BIN "../share/vorkel"
#endif

namespace vorkel::platform {
namespace {

bool Exists(std::string_view path) {
  char terminated[PATH_MAX];
  if (path.size() >= sizeof terminated) return false;
  std::memcpy(terminated, path.data(), path.size());
  terminated[path.size()] = '\0';
  return ::access(terminated, F_OK) == 0;
}

// The folder of the running program, found through the link the kernel keeps; empty if unknown.
std::string_view ProgramFolder(char (&buffer)[PATH_MAX]) {
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer)) return {};
  const std::string_view path(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace

ShortString FindDataFile(std::string_view name) {
  const ShortString as_named(name);
  if (Exists(name)) return as_named;
  char buffer[PATH_MAX];
  const std::string_view folder = ProgramFolder(buffer);
  constexpr std::string_view kDataFromBin = VORKEL_DATA_FROM_BIN;
  if (folder.empty() ||
      folder.size() + kDataFromBin.size() + name.size() + 2 > ShortString::kCapacity) {
    return as_named;
  }
  ShortString installed(folder);
  installed.Append('/');
  installed.Append(kDataFromBin);
  installed.Append('/');
  installed.Append(name);
  return Exists(installed.View()) ? installed : as_named;
}

}  // namespace vorkel::platform

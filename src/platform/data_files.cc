/*
 * Searches the current folder first, then a data folder reached from the running program's own
 * location. An empty result from FindOnDisk is what moves the search on to the next step.
 */
#include "platform/data_files.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>

#include "platform/file_names.h"

#ifndef VORKEL_DATA_FROM_BIN
// Taken from the program's folder: a program in /usr/bin looks in /usr/bin/../share/vorkel.
#define VORKEL_DATA_FROM_BIN "../share/vorkel"
#endif

namespace vorkel::platform {
namespace {

// The folder of the running program, found through the link the kernel keeps; empty if unknown.
std::string_view ProgramFolder(char (&buffer)[PATH_MAX]) {
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts a long path without an error, so a completely filled buffer counts as unknown.
  if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer)) return {};
  const std::string_view path(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace

ShortString FindDataFile(std::string_view shown, std::string_view typed) {
  const ShortString here = FindOnDisk(shown, typed);
  if (!here.Empty()) return here;
  // The folder is a view into this buffer, which must therefore outlive the call.
  char buffer[PATH_MAX];
  const std::string_view folder = ProgramFolder(buffer);
  constexpr std::string_view kDataFromBin = VORKEL_DATA_FROM_BIN;
  // Both names get the same prefix, so the longer one decides whether they fit; the 2 counts the
  // two slashes.
  const std::size_t longest = std::max(shown.size(), typed.size());
  if (folder.empty() ||
      folder.size() + kDataFromBin.size() + longest + 2 > ShortString::kCapacity) {
    return ShortString(shown);
  }
  ShortString data_folder(folder);
  data_folder.Append('/');
  data_folder.Append(kDataFromBin);
  data_folder.Append('/');
  ShortString installed_shown = data_folder;
  installed_shown.Append(shown);
  ShortString installed_typed = data_folder;
  installed_typed.Append(typed);
  const ShortString installed = FindOnDisk(installed_shown.View(), installed_typed.View());
  return installed.Empty() ? ShortString(shown) : installed;
}

}  // namespace vorkel::platform

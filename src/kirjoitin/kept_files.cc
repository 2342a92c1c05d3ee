/*
 * Gives finished PDFs their numbered names and finds and prepares the folder for unsent jobs,
 * reporting trouble as text and success as an empty string.
 */
#include "kirjoitin/kept_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/own_file.h"
#include "platform/system_reason.h"

namespace vorkel::kirjoitin {

std::string PlaceNumbered(const std::string& from, const std::string& folder, int& number,
                          std::string& placed) {
  for (;;) {
    char name[32];
    // With number 1 and vorkel-0001.pdf and vorkel-0002.pdf taken, two tries end in EEXIST, the
    // third places vorkel-0003.pdf and number is left at 4. Four digits are a minimum: 10000 gives
    // vorkel-10000.pdf.
    std::snprintf(name, sizeof name, "/vorkel-%04d.pdf", number++);
    placed = folder + name;
    const int error = platform::PlaceNew(from, placed);
    if (error == 0) return "";
    if (error != EEXIST) return placed + ": " + platform::CreateReason(error);
  }
}

std::string UnsentFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty value is passed over, since it would make the folder depend on the current
  // directory.
  if (state != nullptr && *state == '/') return std::string(state) + "/vorkel/unsent";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/') return std::string(home) + "/.local/state/vorkel/unsent";
  return "";
}

std::string PrepareUnsentFolder(const std::string& folder) {
  if (folder.empty()) {
    return "lähettämättömille töille ei ole kansiota: aseta HOME tai XDG_STATE_HOME";
  }
  std::string failed;
  if (const int error = platform::MakeFolders(folder, 0700, failed); error != 0) {
    return failed + ": " + platform::CreateReason(error);
  }
  return platform::CheckFolder(folder);
}

}  // namespace vorkel::kirjoitin

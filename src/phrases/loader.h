#pragma once
// Loading a phrase file into the store: the one reader parses it into a spare store, which takes
// the store's place only when the file has no error, so no part of a refused file is ever taken.
#include <cstdint>

#include "text/short_string.h"

namespace vorkel {

struct Program;

enum class LoadStatus : std::uint8_t { kLoaded, kNotFound, kRefused };

// How a load ended. A refused file names the line of its first error and why (code page 437).
struct LoadResult {
  LoadStatus status = LoadStatus::kLoaded;
  std::int64_t line = 0;
  platform::ShortString reason;

  bool Loaded() const { return status == LoadStatus::kLoaded; }
};

// The message a failed load shows on row 23, in code page 437; empty for a loaded file.
platform::ShortString LoadMessage(const LoadResult& result);

// Where the phrase file of a name is, for the program, batch runs and the check alike: the name
// as shown, else as typed, else another case of it in its folder; for the sample's name in any
// case, else the installed sample; else shown, so that opening it fails as usual.
platform::ShortString PhraseFilePath(std::string_view shown, std::string_view typed);
inline platform::ShortString PhraseFilePath(std::string_view name) {
  return PhraseFilePath(name, name);
}

// Loads the file named by InputFileName, its progress told to MainScreen. A file that does not
// open or is refused has its LoadMessage shown by MainScreen and leaves the store empty, as after
// ResetStore.
LoadResult LoadPhraseFile(Program& p);

}  // namespace vorkel

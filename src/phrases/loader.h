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
  std::int32_t line = 0;
  platform::ShortString reason;

  bool Loaded() const { return status == LoadStatus::kLoaded; }
};

// The message a failed load shows on row 23, in code page 437; empty for a loaded file.
platform::ShortString LoadMessage(const LoadResult& result);

// Loads the file named by InputFileName, its progress told to MainScreen. A file that does not
// open or is refused has its LoadMessage shown by MainScreen and leaves the store empty, as after
// ResetStore.
LoadResult LoadPhraseFile(Program& p);

}  // namespace vorkel

#pragma once
// Loading a phrase file into the store: the title, the ending, the opening phrase, then the four
// "#"-separated sections of "$"-terminated modules, with the progress shown on the main screen.
#include <cstdint>
#include <string_view>

#include "platform/short_string.h"

namespace vorkel {

struct Program;

enum class LoadStatus : std::uint8_t { kLoaded, kNotFound, kRefused };

// How a load ended. A refused file names the line at fault and why (code page 437).
struct LoadResult {
  LoadStatus status = LoadStatus::kLoaded;
  std::int32_t line = 0;
  std::string_view reason;

  bool Loaded() const { return status == LoadStatus::kLoaded; }
};

// The message a failed load shows on row 23, in code page 437; empty for a loaded file.
platform::ShortString LoadMessage(const LoadResult& result);

// Loads the file named by InputFileName. A file that does not open or is refused has its
// LoadMessage centred on row 23 and leaves the store as after ResetStore.
LoadResult LoadPhraseFile(Program& p);
// The character loop over the open phrase file's body; closes the file.
void ReadSections(Program& p);
// Writes a section's running module count (column 46) and position (column 66) on row 16 + n.
void ShowLoadProgress(Program& p, std::int16_t section_index, std::int16_t count,
                      std::int16_t position);

}  // namespace vorkel

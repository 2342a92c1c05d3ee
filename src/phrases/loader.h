#pragma once
// Loading a phrase file into the store: the title, the ending, the opening phrase, then the four
// "#"-separated sections of "$"-terminated modules, with the progress shown on the main screen.
#include <cstdint>

namespace vorkel {

struct Program;

inline constexpr std::uint8_t kLoaded = 0;
inline constexpr std::uint8_t kNotOpened = 1;

// Empties every section's counts and use counts; SectionNo 0.
void ResetStore(Program& p);
// Loads the file named by InputFileName. 0 when loaded; 1 when it does not open or is refused,
// after its message centred on row 23 (a refused file leaves the store as after ResetStore).
std::uint8_t LoadPhraseFile(Program& p);
// The character loop over the open phrase file's body; closes the file.
void ReadSections(Program& p);
// Writes a section's running module count (column 46) and position (column 66) on row 16 + n.
void ShowLoadProgress(Program& p, std::int16_t section_index, std::int16_t count,
                      std::int16_t position);

}  // namespace vorkel

#pragma once
// The main screen: banner on rows 1-7, heading on row 9, status column from column 47 (rows
// 11-13), menu column (rows 15-21) and the section statistics from column 42 (rows 17-20).
#include <cstdint>
#include <string_view>

namespace vorkel {

struct Program;

// Draws the whole screen; leaves the cursor in column 3 of row 21 in high intensity.
void DrawMainScreen(Program& p);
// Finishes the cursor's row with the statistics of a section and starts the next row with the
// menu item Label (its first character in high intensity).
void WriteSectionStatus(Program& p, std::uint8_t indent, int section, std::string_view label);

}  // namespace vorkel

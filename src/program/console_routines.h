#pragma once
// The small routines through which the screens write headings, prompts and messages and read
// numbers. Centring is on ScreenWidth, not on the 80 physical columns.
#include <cstdint>
#include <string_view>

namespace vorkel {

struct Program;

// Clears the row from column 1, writes text centred on ScreenWidth in high intensity and one
// blank after it, then normal intensity; the cursor stays behind the blank.
void WriteCentered(Program& p, std::uint8_t row, std::string_view text);
// Count blanks at the cursor.
void WriteBlanks(Program& p, std::uint8_t count);
// One banner row, its characters doubled when twice its length fits ScreenWidth, centred, and a
// line end.
void WriteBannerRow(Program& p, std::string_view text);
// A decimal number typed key by key, starting from value (shown unless 0), in 16-bit arithmetic
// that wraps; returns at Enter.
std::int16_t ReadNumber(Program& p, std::int16_t value);

}  // namespace vorkel

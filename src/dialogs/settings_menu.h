#pragma once
// The settings menu: the six numeric settings within their limits, a new title and ending.
#include <cstdint>
#include <string_view>

namespace vorkel {

struct Program;

void SettingsMenu(Program& p);
// Writes prompt, reads a number from current; current again for 0 or a value outside low..high
// (the latter with the bell and " Virhe ! Arvoksi jää " and the value); ends the row.
std::int16_t AskSetting(Program& p, std::string_view prompt, std::int16_t low, std::int16_t high,
                        std::int16_t current);

}  // namespace vorkel

#pragma once
// The settings menu: the six numeric settings within their limits, a new title and ending.
#include <cstdint>
#include <string_view>

#include "program/settings.h"

namespace vorkel {

struct Program;

void SettingsMenu(Program& p);
// Writes prompt, reads a number from current; current again for 0 or a value outside limits
// (the latter with the bell and " Virhe ! Arvoksi jää " and the value); ends the row.
std::int16_t AskSetting(Program& p, std::string_view prompt, SettingLimits limits,
                        std::int16_t current);

}  // namespace vorkel

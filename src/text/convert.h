#pragma once
// The platform's text-to-integer conversion: leading blanks skipped, an optional sign, then
// decimal digits, or hexadecimal digits after a "$". The value is kept in 16 bits, wrapping.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorkel::platform {

// The converted value, or nothing when a character does not belong to the number (an empty
// text and a text of blanks are errors too).
std::optional<std::int16_t> TextToInteger(std::string_view text);
// The same forms without the wrap: nothing also for a value beyond 32 bits.
std::optional<std::int32_t> TextToWideInteger(std::string_view text);

}  // namespace vorkel::platform

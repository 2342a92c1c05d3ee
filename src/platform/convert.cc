// Not built yet.
#include "platform/convert.h"

namespace vorkel::platform {

std::optional<std::int16_t> TextToInteger(std::string_view) { return std::nullopt; }

}  // namespace vorkel::platform

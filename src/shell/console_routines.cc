// Not built yet.
#include "shell/console_routines.h"
#include "shell/program.h"

namespace vorkel {

void WriteCentered(Program&, std::uint8_t, std::string_view) {}
void WriteBlanks(Program&, std::uint8_t) {}
void WriteBannerRow(Program&, std::string_view) {}
// The value given comes back unchanged; no input is read and the Program is not touched.
std::int16_t ReadNumber(Program&, std::int16_t value) { return value; }

}  // namespace vorkel

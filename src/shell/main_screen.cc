// Not built yet.
#include "shell/main_screen.h"
#include "shell/program.h"

namespace vorkel {

void DrawMainScreen(Program&) {}
void WriteSectionStatus(Program&, std::uint8_t, int, std::string_view) {}
void WriteDestinations(Program&) {}

}  // namespace vorkel

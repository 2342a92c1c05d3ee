// Not built yet.
#include "compose/line_composer.h"
#include "shell/program.h"

namespace vorkel {

std::int16_t NextWordLength(RunState&, platform::ShortString) { return 1; }
void ComposePhrase(Program&) {}
void JustifyLine(Program&) {}
void EmitLine(Program&, std::uint8_t) {}

}  // namespace vorkel

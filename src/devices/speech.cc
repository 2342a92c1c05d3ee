// Not built yet.
#include "devices/speech.h"
#include "shell/program.h"

namespace vorkel {

void Speak(Program&, platform::ShortString) {}

}  // namespace vorkel

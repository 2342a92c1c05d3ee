// Not built yet.
#include "phrases/loader.h"
#include "shell/program.h"

namespace vorkel {

void ResetStore(Program&) {}
std::uint8_t LoadPhraseFile(Program&) { return kNotOpened; }
void ReadSections(Program&) {}
void ShowLoadProgress(Program&, std::int16_t, std::int16_t, std::int16_t) {}

}  // namespace vorkel

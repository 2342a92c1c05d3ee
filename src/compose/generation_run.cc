// Not built yet.
#include "compose/generation_run.h"
#include "shell/program.h"

namespace vorkel {

void RunGeneration(Program&) {}
void StartRun(Program&) {}
void FinishRun(Program&) {}

}  // namespace vorkel

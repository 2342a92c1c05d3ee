// Not built yet.
#include "devices/outputs.h"
#include "shell/program.h"

namespace vorkel {

void ChooseOutputs(Program&) {}
bool CheckPrinter(Program&) { return true; }
bool CheckSynth(Program&) { return true; }
void CheckPrinterWrite(Program&) {}

}  // namespace vorkel

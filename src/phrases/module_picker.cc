// Not built yet.
#include "phrases/module_picker.h"
#include "shell/program.h"

namespace vorkel {

void PickModule(Program&) {}
void ExtractModule(Program&) {}

}  // namespace vorkel

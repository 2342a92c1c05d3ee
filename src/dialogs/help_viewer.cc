// Not built yet.
#include "dialogs/help_viewer.h"
#include "shell/program.h"

namespace vorkel {

void HelpViewer(Program&) {}

}  // namespace vorkel

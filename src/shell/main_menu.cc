// Not built yet.
#include "shell/main_menu.h"
#include "shell/program.h"

namespace vorkel {

void MainMenu(Program&) {}

}  // namespace vorkel

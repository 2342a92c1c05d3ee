// Not built yet.
#include "devices/printer_menu.h"
#include "shell/program.h"

namespace vorkel {

void PrinterMenu(Program&) {}

}  // namespace vorkel

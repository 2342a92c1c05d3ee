// Not built yet.
#include "shell/startup.h"
#include "shell/program.h"

namespace vorkel {

int RunProgram(Program&, std::string_view, std::string_view) { return 0; }

}  // namespace vorkel

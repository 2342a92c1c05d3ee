// Not built yet.
#include "dialogs/file_names_dialog.h"
#include "shell/program.h"

namespace vorkel {

void FileNamesDialog(Program&) {}

}  // namespace vorkel

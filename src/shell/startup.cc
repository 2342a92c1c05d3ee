#include "shell/startup.h"

#include "phrases/loader.h"
#include "program/program.h"
#include "program/settings.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"

namespace vorkel {

int RunProgram(Program& p, std::string_view argument1, std::string_view argument2) {
  InitSettings(p, argument1, argument2);
  DrawMainScreen(p);
  // A file that is missing or refused ends the program with its message left on row 23.
  if (!LoadPhraseFile(p).Loaded()) return 0;
  MainMenu(p);
  return 0;
}

}  // namespace vorkel

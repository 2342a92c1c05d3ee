#include "shell/startup.h"

#include "phrases/loader.h"
#include "program/console_routines.h"
#include "program/program.h"
#include "program/settings.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"

namespace vorkel {
namespace {

// The main screen is told of changes while it is up; whatever ends the program, nothing is told
// after it.
class MainScreenShown {
 public:
  explicit MainScreenShown(Program& p) : p_(p), main_screen_(p), before_(p.MainScreen) {
    p.MainScreen = &main_screen_;
  }
  ~MainScreenShown() { p_.MainScreen = before_; }
  MainScreenShown(const MainScreenShown&) = delete;
  MainScreenShown& operator=(const MainScreenShown&) = delete;

 private:
  Program& p_;
  MainScreen main_screen_;
  MainScreenSink* before_;
};

}  // namespace

int RunProgram(Program& p, std::string_view argument1, std::string_view argument2) {
  const MainScreenShown shown(p);
  InitSettings(p, argument1, argument2);
  DrawMainScreen(p);
  // A file that is missing or refused ends the program with its message left on row 23, and the
  // cursor on the fresh row below it, where the shell's prompt then stands.
  if (!LoadPhraseFile(p).Loaded()) {
    p.console.GoTo(1, kMessageRow + 1);
    return 0;
  }
  MainMenu(p);
  return 0;
}

}  // namespace vorkel

#include "shell/main_menu.h"

#include "compose/generation_run.h"
#include "devices/printer_menu.h"
#include "dialogs/file_names_dialog.h"
#include "dialogs/help_viewer.h"
#include "dialogs/output_choice.h"
#include "dialogs/settings_menu.h"
#include "program/program.h"
#include "shell/main_screen.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

constexpr std::string_view kPrompt = "Syötä valintakoodi tai 'Enter' aloittaaksesi "_cp;
constexpr char kLeave = 'X';

struct Command {
  char key;
  void (*act)(Program& p);
  // The command draws its own screen, so the main screen is drawn anew after it; the others
  // write on the main screen only through its fields.
  bool draws_its_screen;
};

// A run, then how it ended: a run that did not start shows why for a while; one that ran shows
// a failed disk file's message and the end prompt, and its text stays until a key.
void Generate(Program& p) {
  const RunOutcome outcome = RunGeneration(p);
  if (outcome == RunOutcome::kRefusedLineWidth) {
    p.MainScreen->ShowPausedMessage(RunMessage(outcome));
    return;
  }
  if (outcome != RunOutcome::kDone) p.MainScreen->ShowMessage(RunMessage(outcome));
  p.MainScreen->ShowEndPrompt();
  p.console.ReadKey();
}

// clang-format off
constexpr Command kCommands[] = {
    {'M', SettingsMenu, true},
    {'T', ChooseOutputs, false},
    {'?', HelpViewer, true},
    {'O', PrinterMenu, true},
    {'F', FileNamesDialog, false},
    {platform::kEnterKey, Generate, true},
};
// clang-format on

// Carries out the command of menu_key, if it is one, drawing the main screen anew after it when
// it drew its own.
void ActOn(Program& p, char menu_key) {
  for (const Command& command : kCommands) {
    if (command.key != menu_key) continue;
    command.act(p);
    if (command.draws_its_screen) DrawMainScreen(p);
    return;
  }
  // No command: only the prompt is written again.
}

}  // namespace

void MainMenu(Program& p) {
  for (;;) {
    p.MainScreen->ShowPrompt(kPrompt);
    const char menu_key = static_cast<char>(platform::UpperCaseAscii(p.console.ReadKey()));
    ActOn(p, menu_key);
    if (menu_key == kLeave) return;
  }
}

}  // namespace vorkel

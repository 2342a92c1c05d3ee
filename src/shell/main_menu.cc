#include "shell/main_menu.h"

#include "compose/generation_run.h"
#include "devices/outputs.h"
#include "devices/printer_menu.h"
#include "dialogs/file_names_dialog.h"
#include "dialogs/help_viewer.h"
#include "dialogs/settings_menu.h"
#include "platform/cp437.h"
#include "program/console_routines.h"
#include "program/program.h"
#include "shell/main_screen.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

constexpr std::string_view kPrompt = "Syötä valintakoodi tai 'Enter' aloittaaksesi "_cp;
constexpr char kLeave = 'X';

// The commands after which the main screen is drawn anew; T and F rewrite their fields in place.
bool RedrawsAfter(char menu_key) {
  return menu_key == 'M' || menu_key == '?' || menu_key == 'O' || menu_key == platform::kEnterKey;
}

void ActOn(Program& p, char menu_key) {
  switch (menu_key) {
    case 'M':
      SettingsMenu(p);
      break;
    case 'T':
      ChooseOutputs(p);
      break;
    case '?':
      HelpViewer(p);
      break;
    case 'O':
      PrinterMenu(p);
      break;
    case 'F':
      FileNamesDialog(p);
      break;
    case platform::kEnterKey:
      RunGeneration(p);
      break;
    default:
      break;  // no command: only the prompt is written again
  }
}

}  // namespace

void MainMenu(Program& p) {
  for (;;) {
    WriteCentered(p, kMessageRow, kPrompt);
    const char menu_key = static_cast<char>(platform::UpperCaseAscii(p.console.ReadKey()));
    ActOn(p, menu_key);
    if (RedrawsAfter(menu_key)) DrawMainScreen(p);
    if (menu_key == kLeave) return;
  }
}

}  // namespace vorkel

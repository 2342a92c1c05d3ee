#include "dialogs/output_choice.h"

#include <string_view>

#include "devices/outputs.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

constexpr std::string_view kOutputPrompt =
    "'K'=Kirjoitin  'S'=Syntetisaattori  'ENTER'=Päätetulostus"_cp;

// True when the device's check passed; a failed one shows its message for a while.
bool Checked(Program& p, bool (*check)(Program&), std::string_view failed) {
  if (!check(p)) return true;
  p.MainScreen->ShowPausedMessage(failed);
  return false;
}

// Reads one key of the prompt; true when it ends the choice.
bool ChooseOnce(Program& p) {
  switch (platform::UpperCaseAscii(p.console.ReadKey())) {
    case 'K':
      p.settings.ToPrinter = true;
      return Checked(p, CheckPrinter, kPrinterFailed);
    case 'S':
      p.settings.ToSynth = true;
      return Checked(p, CheckSynth, kSynthFailed);
    case platform::kEnterKey:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ChooseOutputs(Program& p) {
  do {
    p.settings.ToPrinter = false;
    p.settings.ToSynth = false;
    p.MainScreen->ShowPrompt(kOutputPrompt);
  } while (!ChooseOnce(p));
  p.MainScreen->ShowDestinations();
}

}  // namespace vorkel

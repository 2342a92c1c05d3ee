#include "devices/outputs.h"

#include <string_view>

#include "program/console_routines.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using namespace std::string_view_literals;

constexpr std::string_view kOutputPrompt =
    "'K'=Kirjoitin  'S'=Syntetisaattori  'ENTER'=Päätetulostus"_cp;
constexpr std::string_view kPrinterFailed = "*** Kirjoitinyhteys ei toimi ***"_cp;
constexpr std::string_view kSynthFailed = "*** Syntetisaattoriyhteys ei toimi ***"_cp;
constexpr std::string_view kPrinterCheckByte = "\x00"sv;
constexpr std::string_view kSynthCheckByte = "\x04"sv;  // the synthesizer's pause code
constexpr int kMessageMs = 1200;

// Sends the check byte; true when the port refused it or a failure was still pending.
bool PortRefuses(Program& p, std::string_view check_byte) {
  p.Lst.Reopen();
  p.Lst.Write(check_byte);
  return p.Lst.IoResult() != 0;
}

void ShowFailure(Program& p, std::uint8_t row, std::string_view message) {
  WriteCentered(p, row, message);
  p.console.Delay(kMessageMs);
}

// Reads one key of the T prompt; true when it ends the choice.
bool ChooseOnce(Program& p) {
  switch (platform::UpperCaseAscii(p.console.ReadKey())) {
    case 'K':
      p.settings.ToPrinter = true;
      return !CheckPrinter(p);
    case 'S':
      p.settings.ToSynth = true;
      return !CheckSynth(p);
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
    WriteCentered(p, kMessageRow, kOutputPrompt);
  } while (!ChooseOnce(p));
  p.MainScreen->ShowDestinations();
}

bool CheckPrinter(Program& p) {
  if (!PortRefuses(p, kPrinterCheckByte)) return false;
  p.settings.ToPrinter = false;
  ShowFailure(p, kMessageRow, kPrinterFailed);
  return true;
}

bool CheckSynth(Program& p) {
  if (!PortRefuses(p, kSynthCheckByte)) return false;
  p.settings.ToSynth = false;
  ShowFailure(p, kMessageRow, kSynthFailed);
  return true;
}

void CheckPrinterWrite(Program& p) {
  p.Lst.Reopen();  // a printer attached meanwhile takes the next sequence
  if (p.Lst.IoResult() == 0) return;
  ShowFailure(p, 20, kPrinterFailed);
  WriteCentered(p, 20, " ");
}

}  // namespace vorkel

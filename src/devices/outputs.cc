#include "devices/outputs.h"

#include "program/console_routines.h"
#include "program/main_screen_sink.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPrinterCheckByte = "\x00"sv;
constexpr std::string_view kSynthCheckByte = "\x04"sv;  // the synthesizer's pause code
constexpr std::uint8_t kPrinterMenuMessageRow = 20;

// Sends the check byte; true when the port refused it or a failure was still pending.
bool PortRefuses(Program& p, std::string_view check_byte) {
  p.Lst.Reopen();
  p.Lst.Write(check_byte);
  return p.Lst.IoResult() != 0;
}

}  // namespace

bool CheckPrinter(Program& p) {
  if (!PortRefuses(p, kPrinterCheckByte)) return false;
  p.settings.ToPrinter = false;
  return true;
}

bool CheckSynth(Program& p) {
  if (!PortRefuses(p, kSynthCheckByte)) return false;
  p.settings.ToSynth = false;
  return true;
}

void CheckPrinterWrite(Program& p) {
  p.Lst.Reopen();  // a printer attached meanwhile takes the next sequence
  if (p.Lst.IoResult() == 0) return;
  WriteCentered(p, kPrinterMenuMessageRow, kPrinterFailed);
  p.console.Delay(kMessagePauseMs);
  WriteCentered(p, kPrinterMenuMessageRow, " ");
}

}  // namespace vorkel

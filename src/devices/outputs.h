#pragma once
// The connection checks on the printer port, for the output choice and the printer menu.
#include <string_view>

namespace vorkel {

struct Program;

// What a failed check tells the user.
inline constexpr std::string_view kPrinterFailed = "*** Kirjoitinyhteys ei toimi ***";
inline constexpr std::string_view kSynthFailed = "*** Syntetisaattoriyhteys ei toimi ***";

// True when the port refused the printer's check byte 00h; ToPrinter is then off.
bool CheckPrinter(Program& p);
// True when the port refused the synthesizer's check byte 04h; ToSynth is then off.
bool CheckSynth(Program& p);
// After a printer control sequence: a refused write shows its message on row 20 of the printer
// menu for 1200 ms.
void CheckPrinterWrite(Program& p);

}  // namespace vorkel

#pragma once
// Choosing the outputs besides the screen (printer, synthesizer, screen only) and the connection
// checks on the printer port.

namespace vorkel {

struct Program;

// The main menu's T: K, S or Enter on row 23; the main screen is then told the new outputs.
void ChooseOutputs(Program& p);
// True when the port refused the printer's check byte 00h (ToPrinter is then off).
bool CheckPrinter(Program& p);
// True when the port refused the synthesizer's check byte 04h (ToSynth is then off).
bool CheckSynth(Program& p);
// After a printer control sequence: a refused write shows its message on row 20 for 1200 ms.
void CheckPrinterWrite(Program& p);

}  // namespace vorkel

#pragma once
// Choosing the outputs besides the screen: printer, synthesizer or the screen only.

namespace vorkel {

struct Program;

// The main menu's T: K, S or Enter at the prompt on the message row, a device kept on only when
// its check passes; the main screen is then told the new outputs.
void ChooseOutputs(Program& p);

}  // namespace vorkel

#pragma once
// The speech synthesizer driver: a text to phoneme codes on the printer port, paced by delays.
#include "text/short_string.h"

namespace vorkel {

struct Program;

// Sends the codes of text (a copy; the caller's text is unchanged) and the end code to Lst.
void Speak(Program& p, platform::ShortString text);

}  // namespace vorkel

#pragma once
// Flowing phrases word by word into justified lines with margins, joins and paragraph breaks,
// written to the screen and the switched-on outputs.
#include <cstdint>

#include "platform/short_string.h"

namespace vorkel {

struct Program;
struct RunState;

// The length of the first word of text, its delimiter ("+", "-", ",", "." or blank) included;
// sets JoinMark when the delimiter is "+".
std::int16_t NextWordLength(RunState& run, platform::ShortString text);
// Flows all of Phrase into Line and the outputs; speaks the previous phrase; pauses on a key.
void ComposePhrase(Program& p);
// A waiting key pauses the run until the next key; true when it paused.
bool PauseOnKey(Program& p);
// Writes Line to every switched-on output and starts the next line with indent + LeftMargin blanks.
void EmitLine(Program& p, std::uint8_t indent);

}  // namespace vorkel

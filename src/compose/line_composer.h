#pragma once
// Flowing phrases word by word into justified lines with margins, joins and paragraph breaks,
// written to the switched-on outputs.
#include "text/short_string.h"

namespace vorkel {

struct Program;
struct RunState;
struct Settings;
class RunOutputs;

// Flows all of run.Phrase into run.Line by LineWidth, LeftMargin and ParagraphLength, handing
// every finished line to outputs; keeps the previous phrase in SpeechPhrase and counts the slot.
void FlowPhrase(const Settings& settings, RunState& run, RunOutputs& outputs);
// Writes line to outputs and starts the next line with fresh_blanks blanks.
void EmitLine(platform::ShortString& line, RunOutputs& outputs, int fresh_blanks);

// FlowPhrase on the outputs of a run; then speaks the previous phrase and pauses on a key.
void ComposePhrase(Program& p, RunOutputs& outputs);
// A waiting key pauses the run until the next key; true when it paused.
bool PauseOnKey(Program& p);

}  // namespace vorkel

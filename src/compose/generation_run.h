#pragma once
// A whole generation run: the title, SentenceCount sentences, the ending, on every output.

#include <cstdint>
#include <string_view>

#include "text/short_string.h"

namespace vorkel {

struct Program;
class RunOutputs;
struct PhraseStore;

// kRefusedPhraseFile: the disk file's name had come to lead to the phrase file, so nothing was
// written to it.
enum class RunOutcome : std::uint8_t { kDone, kRefusedLineWidth, kDiskFailed, kRefusedPhraseFile };

// One run, or none when LineWidth leaves no room for a word. It asks nothing: its caller tells
// the user how it ended and waits for the key, where there is a user.
RunOutcome RunGeneration(Program& p);
// What the message row shows for an outcome (code page 437); nothing for a run that went well.
std::string_view RunMessage(RunOutcome outcome);
// What a run opens with: OpeningLine on the first run after a load, FirstPhrase on later ones.
platform::ShortString OpeningPhrase(const PhraseStore& store);
// The title on outputs (spoken too), the first line's indent, the opening phrase composed.
void StartRun(Program& p, RunOutputs& outputs);
// The last pending line, the ending on outputs (spoken too), the disk file closed.
void FinishRun(Program& p, RunOutputs& outputs);

}  // namespace vorkel

#pragma once
// A whole generation run: the title, SentenceCount sentences, the ending, on every output.

#include <cstdint>

#include "text/short_string.h"

namespace vorkel {

struct Program;
class RunOutputs;
struct PhraseStore;

enum class RunOutcome : std::uint8_t { kDone, kRefusedLineWidth, kDiskFailed };

// One run, or none when LineWidth leaves no room for a word (the message for 1200 ms then).
RunOutcome RunGeneration(Program& p);
// What a run opens with: OpeningLine on the first run after a load, FirstPhrase on later ones.
platform::ShortString OpeningPhrase(const PhraseStore& store);
// The title on outputs, the first line's indent, the opening phrase composed.
void StartRun(Program& p, RunOutputs& outputs);
// The last pending line, the ending on outputs, the disk file closed, the key prompt.
void FinishRun(Program& p, RunOutputs& outputs);

}  // namespace vorkel

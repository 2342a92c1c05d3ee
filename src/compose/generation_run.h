#pragma once
// A whole generation run: the title, SentenceCount sentences, the ending, on every output.

namespace vorkel {

struct Program;

void RunGeneration(Program& p);
// The title on every output, the first line's indent, the opening phrase.
void StartRun(Program& p);
// The last pending line, the ending on every output, the disk file closed, the key prompt.
void FinishRun(Program& p);

}  // namespace vorkel

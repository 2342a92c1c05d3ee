#pragma once
// Choosing the module of each slot by the least-used rule from a random start, and copying its
// text into Phrase.

#include <cstdint>

#include "program/module_index.h"
#include "text/short_string.h"

namespace vorkel {

struct Program;
struct PhraseStore;
struct RunState;
class UseCounts;

// The section of the slot after section: the next one, or at a new sentence section 1, or
// section 2 when the roll of seed makes the sentence a statement (statement is then set).
std::uint8_t NextSection(std::uint8_t section, std::int8_t statement_percent, std::uint32_t& seed,
                         bool& statement);
// The least-used of candidates 0 .. module_count (at most 150), searched cyclically from a start
// drawn from seed; its use is counted, all the counts lowered first when it would pass 30000.
std::uint8_t PickCandidate(UseCounts& uses, std::int16_t module_count, std::uint32_t& seed);
// Where the text of the module that candidate reaches in section begins in its stored text.
int ModuleStart(const PhraseStore& store, int section, int candidate);
// The text of the module that candidate reaches in section, followed by one blank; gives the
// phrase's words when the section's index knows them.
PhraseWords ExtractModule(const PhraseStore& store, int section, int candidate,
                          platform::ShortString& phrase);

// The same into the run: Phrase, held where the index keeps it when the index knows its words,
// and ModuleWords.
void ExtractModule(const PhraseStore& store, int section, int candidate, RunState& run);

// NextSection and PickCandidate on the store, seeded from the hundredths of the time of day:
// SectionNo, ModuleNo, Capitalize and RandomSeed are set.
void PickModule(Program& p);
// Phrase := the text of the module that ModuleNo reaches in section SectionNo, and one blank;
// ModuleWords its words, when known.
void ExtractModule(Program& p);

}  // namespace vorkel

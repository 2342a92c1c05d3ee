#pragma once
// Choosing the module of each slot by the least-used rule from a random start, and copying its
// text into Phrase.

#include <cstdint>

#include "program/module_index.h"
#include "program/phrase_store.h"
#include "program/run_state.h"
#include "text/short_string.h"

namespace vorkel::platform {
class Clock;
}  // namespace vorkel::platform

namespace vorkel {

struct Program;
struct Settings;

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

// What a pick sets: the slot's section, its candidate, whether it opens a statement, and the seed
// as the pick left it.
struct Pick {
  std::uint32_t RandomSeed = 0;
  std::uint8_t SectionNo = 0;
  std::uint8_t ModuleNo = 0;
  bool Statement = false;
};

using SectionModuleCounts = platform::OneBased<std::int16_t, kSectionCount>;
using SectionUseCounts = platform::OneBased<UseCounts, kSectionCount>;

// The pick of the slot after section: NextSection and PickCandidate seeded from the hundredths of
// clock's time of day, its use counted in uses. It reads nothing of the composition, so a pick
// can be made ahead of it.
Pick NextPick(std::uint8_t section, SectionUseCounts& uses,
              const SectionModuleCounts& module_counts, const Settings& settings,
              platform::Clock& clock);
// SectionNo, ModuleNo and RandomSeed as pick tells; Capitalize set when it opens a statement (a
// statement not yet composed stays one). In line where a run applies every pick.
inline void ApplyPick(const Pick& pick, PhraseStore& store, RunState& run) {
  store.SectionNo = pick.SectionNo;
  run.ModuleNo = pick.ModuleNo;
  run.RandomSeed = pick.RandomSeed;
  if (pick.Statement) run.Capitalize = true;
}
// The next pick on the store, applied: SectionNo, ModuleNo, Capitalize and RandomSeed are set.
void PickModule(Program& p);
// Phrase := the text of the module that ModuleNo reaches in section SectionNo, and one blank;
// ModuleWords its words, when known.
void ExtractModule(Program& p);

}  // namespace vorkel

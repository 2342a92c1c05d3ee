#pragma once
// The loaded phrase file: three header lines and four sections of stored text with their counts.
// Section n's stored characters occupy positions 2 .. SectionLength[n] - 1 of SectionText[n];
// position 1 is never written by the loader and never holds "$". Modules are numbered from 1 in
// file order; UseCount[n][c] counts the picks of candidate number c (0..150).
#include <algorithm>
#include <array>
#include <cstdint>

#include "program/module_index.h"
#include "program/use_counts.h"
#include "text/one_based.h"
#include "text/short_string.h"

namespace vorkel {

inline constexpr int kSectionCount = 4;
inline constexpr int kSectionSize = 15000;  // positions 1..15000, 2..15000 stored
inline constexpr int kMaxModuleLength = 254;

struct PhraseStore {
  platform::ShortString Title;
  platform::ShortString Ending;
  platform::ShortString OpeningLine;  // line 3 and a blank: the first run after a load opens so
  platform::ShortString FirstPhrase;  // OpeningLine and a blank: every later run opens so
  platform::OneBased<platform::OneBased<char, kSectionSize>, kSectionCount> SectionText;
  platform::OneBased<std::int16_t, kSectionCount> SectionLength;
  platform::OneBased<std::int16_t, kSectionCount> ModuleCount;
  platform::OneBased<UseCounts, kSectionCount> UseCount;
  std::uint8_t SectionNo = 0;
  platform::OneBased<ModuleIndex, kSectionCount> Modules;
  bool OpenedSinceLoad = false;  // a run has opened since the file was loaded
};

// Where a section's stored text ends, before SectionLength; nothing past it is read.
inline int StoredEnd(const PhraseStore& store, int section) {
  return std::clamp<int>(store.SectionLength[section], 1, kSectionSize + 1);
}

// Empties every section's counts and use counts; SectionNo 0. The opening lines are kept, as a
// run on an emptied store still opens with them.
void ResetStore(PhraseStore& store);

}  // namespace vorkel

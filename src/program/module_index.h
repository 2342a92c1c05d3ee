#pragma once
// The store's module index: where the text of the module each candidate reaches lies, so that an
// extraction goes straight to it instead of walking the section. The loader builds it for every
// section of a file it takes.
#include <array>
#include <cstdint>

#include "program/use_counts.h"

namespace vorkel {

struct PhraseStore;

// A section's index belongs to the text and count it was built from: only while BuiltForLength
// and BuiltForCount equal the section's SectionLength and ModuleCount is it used.
struct ModuleSpan {
  std::int16_t First = 0;  // the module's text is at positions First .. Stop - 1
  std::int16_t Stop = 0;
};

struct ModuleIndex {
  std::int16_t BuiltForLength = -1;
  std::int16_t BuiltForCount = -1;
  std::array<ModuleSpan, kCandidates> Span{};  // by candidate, 0 .. BuiltForCount (150 at most)
};

// Where the module of each candidate of the section lies. A section with more "$" than fit the
// section's size gets an index that is never used (BuiltForLength -1): it is walked instead.
ModuleIndex ModuleIndexOf(const PhraseStore& store, int section);
// The section's index in the store, for ExtractModule.
void IndexModules(PhraseStore& store, int section);

}  // namespace vorkel

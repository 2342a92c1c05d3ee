#pragma once
// Choosing the module of each slot by the least-used rule from a random start, and copying its
// text into Phrase.

namespace vorkel {

struct Program;
struct PhraseStore;

// Advances SectionNo (rolling for a statement at each new sentence) and picks the least-used
// candidate of the section; reseeds from the hundredths of the time of day first.
void PickModule(Program& p);
// Phrase := the text of the module that ModuleNo reaches, followed by one blank.
void ExtractModule(Program& p);
// Records where the module of each candidate of the section lies, for ExtractModule; a section
// with more "$" than fit the section's size is left unindexed and is walked instead.
void IndexModules(PhraseStore& store, int section);

}  // namespace vorkel

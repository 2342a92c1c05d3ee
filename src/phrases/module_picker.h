#pragma once
// Choosing the module of each slot by the least-used rule from a random start, and copying its
// text into Phrase.

namespace vorkel {

struct Program;

// Advances SectionNo (rolling for a statement at each new sentence) and picks the least-used
// candidate of the section; reseeds from the hundredths of the time of day first.
void PickModule(Program& p);
// Phrase := the text of the module that ModuleNo reaches, followed by one blank.
void ExtractModule(Program& p);

}  // namespace vorkel

/*
 * Empties the store by resetting its counts, leaving the stored characters in place.
 */
#include "program/phrase_store.h"

namespace vorkel {

void ResetStore(PhraseStore& store) {
  for (int n = 1; n <= kSectionCount; ++n) {
    store.ModuleCount[n] = 0;
    store.SectionLength[n] = 0;
    store.UseCount[n].Fill(0);
    // Never equals the zeroed SectionLength, so the old index goes unused.
    store.Modules[n].BuiltForLength = -1;
  }
  store.SectionNo = 0;
}

}  // namespace vorkel

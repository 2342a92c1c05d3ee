#include "program/module_index.h"

#include <algorithm>

#include "program/phrase_format.h"
#include "program/phrase_store.h"

namespace vorkel {
namespace {

// Where each "$" of a section stands, found once when it is indexed.
struct ModuleEnds {
  // Every module holds at least one character before its "$".
  static constexpr int kMost = kSectionSize / 2;
  std::array<std::int16_t, kMost> Position;
  int Count = 0;
};

// The same position as ExtractModule's walk through the section for candidate n of count modules,
// read from the "$" positions; slot is where among them the search for the module's own "$" may
// begin.
int IndexedModuleStart(const ModuleEnds& ends, int count, int n, int end, int& slot) {
  const int not_found_from_front = std::max(1, end - 1);  // where the front walk gives up
  slot = 0;
  if (2 * n > count) {
    const int from_back = count - n + 2;  // the walk stops at this "$" counted from the end
    if (from_back < 1 || from_back > ends.Count) return 1;
    slot = ends.Count - from_back;
    return ends.Position[slot];
  }
  if (n == 0) return ends.Count > 0 && ends.Position[0] == 1 ? not_found_from_front : 1;
  if (n > ends.Count) return not_found_from_front;
  slot = n - 1;
  return ends.Position[slot];
}

// The first "$" after first among the positions, from slot on; end when there is none.
int IndexedModuleEnd(const ModuleEnds& ends, int first, int slot, int end) {
  while (slot < ends.Count && ends.Position[slot] <= first) ++slot;
  return slot < ends.Count ? ends.Position[slot] : end;
}

}  // namespace

ModuleIndex ModuleIndexOf(const PhraseStore& store, int section) {
  ModuleIndex index;
  const auto& text = store.SectionText[section];
  const int end = StoredEnd(store, section);
  ModuleEnds ends{};
  for (int position = 1; position < end; ++position) {
    if (text[position] != kModuleEnd) continue;
    if (ends.Count == ModuleEnds::kMost) return index;
    ends.Position[ends.Count++] = static_cast<std::int16_t>(position);
  }
  const int count = store.ModuleCount[section];
  for (int n = 0; n <= std::min(count, kMaxModules); ++n) {
    int slot = 0;
    const int first = IndexedModuleStart(ends, count, n, end, slot) + 1;
    index.Span[n] = ModuleSpan{static_cast<std::int16_t>(first),
                               static_cast<std::int16_t>(IndexedModuleEnd(ends, first, slot, end))};
  }
  index.BuiltForLength = store.SectionLength[section];
  index.BuiltForCount = store.ModuleCount[section];
  return index;
}

void IndexModules(PhraseStore& store, int section) {
  store.Modules[section] = ModuleIndexOf(store, section);
}

}  // namespace vorkel

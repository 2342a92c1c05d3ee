#include "phrases/module_picker.h"

#include <algorithm>

#include "phrases/random.h"
#include "shell/program.h"

namespace vorkel {
namespace {

constexpr char kModuleEnd = '$';
// Counts are cut down before they could pass this, so 16-bit counts never overflow.
constexpr std::int16_t kUseCountLimit = 30000;

// The statement roll compares 16-bit values unsigned, the percentage widened with its sign.
bool RollsStatement(std::int8_t statement_percent, std::uint16_t roll) {
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(statement_percent)) >= roll;
}

// The least-used candidate of 0..count, searched cyclically from start; the first met wins ties.
int LeastUsedCandidate(const std::array<std::int16_t, kMaxModules + 1>& uses, int count,
                       int start) {
  int best = start % (count + 1);
  std::int16_t least = uses[best];
  for (int i = 1; i <= count; ++i) {
    const int candidate = (start + i) % (count + 1);
    if (uses[candidate] < least) {
      least = uses[candidate];
      best = candidate;
    }
  }
  return best;
}

// Subtracts the least count from every count of the section; their order stays as it was.
void LowerUseCounts(std::array<std::int16_t, kMaxModules + 1>& uses, int count,
                    std::int16_t least) {
  for (int candidate = 0; candidate <= count; ++candidate) {
    uses[candidate] = static_cast<std::int16_t>(uses[candidate] - least);
  }
}

}  // namespace

void PickModule(Program& p) {
  PhraseStore& store = p.store;
  RunState& run = p.run;
  run.RandomSeed = static_cast<std::uint32_t>(p.clock.Now().hundredths);
  ++store.SectionNo;
  if (store.SectionNo > kSectionCount) {
    store.SectionNo = 1;
    if (RollsStatement(p.settings.StatementPercent, Random(run.RandomSeed, 100))) {
      run.Capitalize = true;
      store.SectionNo = 2;
    }
  }
  const int count = std::clamp<int>(store.ModuleCount[store.SectionNo], 0, kMaxModules);
  const int start = Random(run.RandomSeed, static_cast<std::uint16_t>(count - 1)) + 1;
  auto& uses = store.UseCount[store.SectionNo];
  const int best = LeastUsedCandidate(uses, count, start);
  if (uses[best] >= kUseCountLimit) LowerUseCounts(uses, count, uses[best]);
  ++uses[best];
  run.ModuleNo = static_cast<std::uint8_t>(best);
}

void ExtractModule(Program& p) {
  const PhraseStore& store = p.store;
  const int count = store.ModuleCount[store.SectionNo];
  const int n = p.run.ModuleNo;
  const auto& text = store.SectionText[store.SectionNo];
  // Stored text ends before SectionLength; nothing past it is read.
  const int end = std::clamp<int>(store.SectionLength[store.SectionNo], 1, kSectionSize + 1);
  platform::ShortString& phrase = p.run.Phrase;
  phrase.Assign(" ");

  int position;
  if (2 * n > count) {
    // From the back to the "$" that ends module n - 1; with one module, to position 1.
    position = end;
    int ends = count;
    while (position > 1) {
      --position;
      if (text[position] == kModuleEnd && --ends == n - 2) break;
    }
  } else {
    // From the front to the "$" that ends module n, or position 1 for n = 0.
    position = 1;
    int ends = text[1] == kModuleEnd ? 1 : 0;
    while (ends != n && position + 1 < end) {
      ++position;
      if (text[position] == kModuleEnd) ++ends;
    }
  }

  // The first character is copied before the end test; the trailing blank always stays.
  for (++position; position < end && phrase.Length() < platform::ShortString::kCapacity;
       ++position) {
    phrase.Insert(phrase.Length(), text[position]);
    if (position + 1 < end && text[position + 1] == kModuleEnd) break;
  }
}

}  // namespace vorkel

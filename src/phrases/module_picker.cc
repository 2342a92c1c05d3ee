#include "phrases/module_picker.h"

#include <algorithm>
#include <cstring>

#include "phrases/random.h"
#include "program/phrase_format.h"
#include "program/program.h"

namespace vorkel {
namespace {

// Counts are cut down before they could pass this, so 16-bit counts never overflow.
constexpr std::int16_t kUseCountLimit = 30000;

// The statement roll compares 16-bit values unsigned, the percentage widened with its sign.
bool RollsStatement(std::int8_t statement_percent, std::uint16_t roll) {
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(statement_percent)) >= roll;
}

// The position just before the text of the module that candidate n reaches: the "$" that ends the
// module before it, or position 1. The walk counts "$" from the nearer end of the section.
int WalkedModuleStart(const platform::OneBased<char, kSectionSize>& text, int count, int n,
                      int end) {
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
  return position;
}

// The first "$" after first, searched in the text; end when there is none.
int SearchedModuleEnd(const platform::OneBased<char, kSectionSize>& text, int first, int end) {
  if (end - first <= 1) return end;
  const char* begin = &text[first];
  const void* stop = std::memchr(begin + 1, kModuleEnd, static_cast<std::size_t>(end - first - 1));
  return stop != nullptr ? first + static_cast<int>(static_cast<const char*>(stop) - begin) : end;
}

// Phrase := the text from first up to stop, the next "$" after it (the first character is taken
// whatever it is), at most 254 characters, then one blank.
void CopyModule(const platform::OneBased<char, kSectionSize>& text, int first, int stop,
                platform::ShortString& phrase) {
  phrase.Clear();
  if (first < stop) {
    const auto length = static_cast<std::size_t>(stop - first);
    phrase.AssignPartOf(std::string_view(&text[1], kSectionSize),
                        static_cast<std::size_t>(first - 1),
                        std::min<std::size_t>(length, kMaxModuleLength));
  }
  phrase.Append(' ');
}

// Whether the section's index serves candidate.
bool IndexServes(const ModuleIndex& index, const PhraseStore& store, int section, int candidate) {
  return index.BuiltForLength == store.SectionLength[section] &&
         index.BuiltForCount == store.ModuleCount[section] &&
         candidate <= std::min<int>(index.BuiltForCount, kMaxModules);
}

// Extraction without the index: the walk through the section's text. Kept out of line, so that
// the indexed way stays short.
[[gnu::noinline]] void ExtractByWalking(const PhraseStore& store, int section, int candidate,
                                        platform::ShortString& phrase) {
  const auto& text = store.SectionText[section];
  const int end = StoredEnd(store, section);
  const int first = WalkedModuleStart(text, store.ModuleCount[section], candidate, end) + 1;
  CopyModule(text, first, SearchedModuleEnd(text, first, end), phrase);
}

}  // namespace

namespace {

// NextSection and PickCandidate, in line where a run calls them for every slot.
[[gnu::always_inline]] inline std::uint8_t NextSectionInLine(std::uint8_t section,
                                                             std::int8_t statement_percent,
                                                             std::uint32_t& seed, bool& statement) {
  if (++section <= kSectionCount) return section;
  if (!RollsStatement(statement_percent, Random(seed, 100))) return 1;
  statement = true;
  return 2;
}

[[gnu::always_inline]] inline std::uint8_t PickInLine(UseCounts& uses, std::int16_t module_count,
                                                      std::uint32_t& seed) {
  const int count = std::clamp<int>(module_count, 0, kMaxModules);
  int start = Random(seed, static_cast<std::uint16_t>(count - 1)) + 1;
  if (start > count) start %= count + 1;  // only an empty section's start is that far
  // The least-used candidate of 0..count from start, cyclically; the first met wins ties.
  const int best = uses.FirstLeastUsed(count + 1, start);
  if (uses[best] >= kUseCountLimit) uses.Lower(count + 1, uses[best]);
  uses.Raise(best);
  return static_cast<std::uint8_t>(best);
}

}  // namespace

std::uint8_t NextSection(std::uint8_t section, std::int8_t statement_percent, std::uint32_t& seed,
                         bool& statement) {
  return NextSectionInLine(section, statement_percent, seed, statement);
}

std::uint8_t PickCandidate(UseCounts& uses, std::int16_t module_count, std::uint32_t& seed) {
  return PickInLine(uses, module_count, seed);
}

int ModuleStart(const PhraseStore& store, int section, int candidate) {
  const ModuleIndex& index = store.Modules[section];
  if (!IndexServes(index, store, section, candidate)) {
    return WalkedModuleStart(store.SectionText[section], store.ModuleCount[section], candidate,
                             StoredEnd(store, section)) +
           1;
  }
  return index.Span[candidate].First;
}

namespace {

// The words of the phrase candidate gives, as the section's index holds them, the phrase's text
// with them; none when they are not known. In line where a run calls it for every slot.
[[gnu::always_inline]] inline PhraseWords IndexedWords(const PhraseStore& store, int section,
                                                       int candidate) {
  const ModuleIndex& index = store.Modules[section];
  if (!IndexServes(index, store, section, candidate)) return {};
  const CandidateWords& words = index.Words[candidate];
  if (words.Count == 0) return {};
  const auto reach = static_cast<std::size_t>(words.Reach);
  return {&index.PhraseText[reach],
          &index.WordList[static_cast<std::size_t>(words.First)],
          words.Count,
          words.Joined,
          words.Ascii,
          &index.ReachList[reach]};
}

// The phrase's length by its words: it ends where the last of them does.
int LengthOf(const PhraseWords& words) {
  return words.First[words.Count - 1].End;
}

// Phrase := the text of the module candidate reaches, copied from the section's text.
[[gnu::noinline]] void CopyModuleText(const PhraseStore& store, int section, int candidate,
                                      platform::ShortString& phrase) {
  const ModuleIndex& index = store.Modules[section];
  if (!IndexServes(index, store, section, candidate)) {
    return ExtractByWalking(store, section, candidate, phrase);
  }
  const ModuleSpan span = index.Span[candidate];
  CopyModule(store.SectionText[section], span.First, span.Stop, phrase);
}

}  // namespace

PhraseWords ExtractModule(const PhraseStore& store, int section, int candidate,
                          platform::ShortString& phrase) {
  const PhraseWords words = IndexedWords(store, section, candidate);
  if (words.First == nullptr) {
    CopyModuleText(store, section, candidate, phrase);
  } else {
    phrase.Assign(std::string_view(words.Text, static_cast<std::size_t>(LengthOf(words))));
  }
  return words;
}

void ExtractModule(const PhraseStore& store, int section, int candidate, RunState& run) {
  run.ModuleWords = IndexedWords(store, section, candidate);
  if (run.ModuleWords.First == nullptr)
    return CopyModuleText(store, section, candidate, run.Phrase());
  run.PhraseIs(
      std::string_view(run.ModuleWords.Text, static_cast<std::size_t>(LengthOf(run.ModuleWords))));
}

namespace {

// The pick of the slot after section, made where its results go: section becomes the slot's,
// seed and module the pick's, statement set when it opens one. In line where a run picks for
// itself.
[[gnu::always_inline]] inline void PickInto(std::uint8_t& section, std::uint32_t& seed,
                                            bool& statement, std::uint8_t& module,
                                            SectionUseCounts& uses,
                                            const SectionModuleCounts& module_counts,
                                            const Settings& settings, platform::Clock& clock) {
  seed = static_cast<std::uint32_t>(clock.Now().hundredths);
  section = NextSectionInLine(section, settings.StatementPercent, seed, statement);
  module = PickInLine(uses[section], module_counts[section], seed);
}

}  // namespace

Pick NextPick(std::uint8_t section, SectionUseCounts& uses,
              const SectionModuleCounts& module_counts, const Settings& settings,
              platform::Clock& clock) {
  Pick pick;
  pick.SectionNo = section;
  PickInto(pick.SectionNo, pick.RandomSeed, pick.Statement, pick.ModuleNo, uses, module_counts,
           settings, clock);
  return pick;
}

void PickModule(Program& p) {
  PickInto(p.store.SectionNo, p.run.RandomSeed, p.run.Capitalize, p.run.ModuleNo, p.store.UseCount,
           p.store.ModuleCount, p.settings, p.clock);
}

void ExtractModule(Program& p) {
  ExtractModule(p.store, p.store.SectionNo, p.run.ModuleNo, p.run);
}

}  // namespace vorkel

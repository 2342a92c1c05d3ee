#include "program/module_index.h"

#include <algorithm>

#include "program/phrase_format.h"
#include "program/phrase_store.h"
#include "text/byte_scan.h"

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

static_assert(kWordDelimiters == "+-,. ", "IndexWords tests each delimiter in turn");

// The words of the phrase of text[first .. stop - 1] and a blank, as ExtractModule gives it,
// their reach and the phrase itself, at the ends of the section's lists; not known when they do
// not fit them.
CandidateWords IndexWords(const platform::OneBased<char, kSectionSize>& text, int first, int stop,
                          ModuleIndex& index, int& words_used, int& reach_used) {
  const int length = first < stop ? std::min(stop - first, kMaxModuleLength) : 0;
  if (words_used + length + 1 > kSectionWords || reach_used + length + 2 > kSectionReach) return {};
  CandidateWords words{static_cast<std::int16_t>(words_used), 0, false, false,
                       static_cast<std::int16_t>(reach_used)};
  PhraseWord* list = &index.WordList[static_cast<std::size_t>(words_used)];
  std::uint8_t* reach = &index.ReachList[static_cast<std::size_t>(reach_used)];
  int count = 0;
  reach[0] = 0;
  const auto add = [&](int end, char delimiter) {
    list[count++] =
        PhraseWord{static_cast<std::uint8_t>(end), delimiter == ' '     ? WordEnd::kBlank
                                                   : delimiter == kJoin ? WordEnd::kJoin
                                                                        : WordEnd::kMark};
    words.Joined |= delimiter == kJoin;
  };
  char* phrase = &index.PhraseText[static_cast<std::size_t>(reach_used)];
  for (int i = 0; i < length; ++i) {
    const char c = text[first + i];
    phrase[i] = c;
    if (c == ' ' || c == kJoin || c == '-' || c == ',' || c == '.') add(i + 1, c);
    reach[i + 1] = static_cast<std::uint8_t>(count);
  }
  phrase[length] = ' ';
  phrase[length + 1] = ' ';  // between this phrase and the next, read by the steps only
  add(length + 1, ' ');
  words.Ascii = platform::PrintableAscii(std::string_view(phrase, length));
  reach[length + 1] = static_cast<std::uint8_t>(count);
  words.Count = static_cast<std::uint8_t>(count);
  words_used += count;
  reach_used += length + 2;
  return words;
}

}  // namespace

ModuleIndex& ModuleIndex::operator=(const ModuleIndex& other) {
  if (this == &other) return *this;
  BuiltForLength = other.BuiltForLength;
  BuiltForCount = other.BuiltForCount;
  Span = other.Span;
  Words = other.Words;
  WordsUsed = other.WordsUsed;
  ReachUsed = other.ReachUsed;
  std::copy_n(other.WordList.begin(), WordsUsed, WordList.begin());
  std::copy_n(other.ReachList.begin(), ReachUsed, ReachList.begin());
  std::copy_n(other.PhraseText.begin(), ReachUsed + kPhraseTextRoom, PhraseText.begin());
  return *this;
}

void BuildModuleIndex(const PhraseStore& store, int section, ModuleIndex& index) {
  index.BuiltForLength = -1;
  index.BuiltForCount = -1;
  index.WordsUsed = 0;
  index.ReachUsed = 0;
  const auto& text = store.SectionText[section];
  const int end = StoredEnd(store, section);
  ModuleEnds ends{};
  for (int position = 1; position < end; ++position) {
    if (text[position] != kModuleEnd) continue;
    if (ends.Count == ModuleEnds::kMost) return;
    ends.Position[ends.Count++] = static_cast<std::int16_t>(position);
  }
  const int count = store.ModuleCount[section];
  int words_used = 0;
  int reach_used = 0;
  for (int n = 0; n <= std::min(count, kMaxModules); ++n) {
    int slot = 0;
    const int first = IndexedModuleStart(ends, count, n, end, slot) + 1;
    index.Span[n] = ModuleSpan{static_cast<std::int16_t>(first),
                               static_cast<std::int16_t>(IndexedModuleEnd(ends, first, slot, end))};
    index.Words[n] =
        IndexWords(text, index.Span[n].First, index.Span[n].Stop, index, words_used, reach_used);
  }
  // The steps that copy the last phrase read past it.
  std::fill_n(&index.PhraseText[static_cast<std::size_t>(reach_used)], kPhraseTextRoom, ' ');
  index.WordsUsed = words_used;
  index.ReachUsed = reach_used;
  index.BuiltForLength = store.SectionLength[section];
  index.BuiltForCount = store.ModuleCount[section];
}

ModuleIndex ModuleIndexOf(const PhraseStore& store, int section) {
  ModuleIndex index;
  BuildModuleIndex(store, section, index);
  return index;
}

void IndexModules(PhraseStore& store, int section) {
  BuildModuleIndex(store, section, store.Modules[section]);
}

}  // namespace vorkel

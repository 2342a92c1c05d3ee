#pragma once
// The store's module index: where the text of the module each candidate reaches lies, so that an
// extraction goes straight to it instead of walking the section, and the words of the phrase each
// candidate gives, cut once, so that the composer places them without a scan. The loader builds
// it for every section of a file it takes.
#include <array>
#include <cstdint>

#include "program/phrase_format.h"
#include "program/use_counts.h"

namespace vorkel {

struct PhraseStore;

// A section's index belongs to the text and count it was built from: only while BuiltForLength
// and BuiltForCount equal the section's SectionLength and ModuleCount is it used.
struct ModuleSpan {
  std::int16_t First = 0;  // the module's text is at positions First .. Stop - 1
  std::int16_t Stop = 0;
};

// A word of the phrase a candidate gives (its module and a blank), as the composer cuts it: where
// it ends, just past its delimiter, and what that delimiter is.
enum class WordEnd : std::uint8_t { kMark, kBlank, kJoin };  // kMark: "-", "," or "."
struct PhraseWord {
  std::uint8_t End;  // 1 .. 255, an index into the phrase
  WordEnd Kind;
};
// Where the words of the phrase a candidate gives lie among the section's words, and where its
// reach lies: for each length k from 0 to the phrase's, how many of its words end by k. The
// phrase's text lies at the same place as its reach.
struct CandidateWords {
  std::int16_t First = 0;
  std::uint8_t Count = 0;  // 0: not known, the composer cuts the phrase itself
  bool Joined = false;     // a word of it ends with "+"
  bool Ascii = false;      // it holds only printable ASCII
  std::int16_t Reach = 0;
};
// The words of one phrase; none when its words are not known. Reach[k] counts the words that end
// by index k (0 .. the phrase's length).
struct PhraseWords {
  const char* Text = nullptr;  // the phrase itself, with room past it for fixed-size steps
  const PhraseWord* First = nullptr;
  int Count = 0;
  bool Joined = false;
  bool Ascii = false;  // the phrase holds only printable ASCII
  const std::uint8_t* Reach = nullptr;
};
// Room for the words of every module, the blank after each, and the module that two candidates
// reach; a section whose words do not fit (never one a file gives) leaves the rest not known. The
// reach of a phrase takes one more entry than its length.
inline constexpr int kSectionWords = kSectionSize + kCandidates + kMaxModuleLength + 1;
inline constexpr int kSectionReach = kSectionWords + kCandidates + 1;
// Past the phrases' texts, room for the fixed-size steps that copy them.
inline constexpr int kPhraseTextRoom = 128;

struct ModuleIndex {
  // Provided, not defaulted: a store's array of indexes is value-initialized, which would fill the
  // whole lists with zeros, every page of them touched.
  ModuleIndex() {}  // NOLINT(modernize-use-equals-default)
  // A copy takes only the entries the candidates use.
  ModuleIndex(const ModuleIndex& other) { *this = other; }
  ModuleIndex& operator=(const ModuleIndex& other);

  std::int16_t BuiltForLength = -1;
  std::int16_t BuiltForCount = -1;
  std::array<ModuleSpan, kCandidates> Span{};  // by candidate, 0 .. BuiltForCount (150 at most)
  std::array<CandidateWords, kCandidates> Words{};
  // Left unset past what the candidates use: a store's pages are touched only as far as its file
  // fills them.
  int WordsUsed = 0;
  int ReachUsed = 0;  // of the reach and, with kPhraseTextRoom more, of the phrases' text
  std::array<PhraseWord, kSectionWords> WordList;
  std::array<std::uint8_t, kSectionReach> ReachList;
  std::array<char, kSectionReach + kPhraseTextRoom> PhraseText;
};

// Where the module of each candidate of the section lies. A section with more "$" than fit the
// section's size gets an index that is never used (BuiltForLength -1): it is walked instead.
ModuleIndex ModuleIndexOf(const PhraseStore& store, int section);
// ModuleIndexOf into index, built where it lies.
void BuildModuleIndex(const PhraseStore& store, int section, ModuleIndex& index);
// The section's index in the store, for ExtractModule.
void IndexModules(PhraseStore& store, int section);

}  // namespace vorkel

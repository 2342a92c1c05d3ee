#pragma once
// The loaded phrase file: three header lines and four sections of stored text with their counts.
// Section n's stored characters occupy positions 2 .. SectionLength[n] - 1 of SectionText[n];
// position 1 is never written by the loader and never holds "$". Modules are numbered from 1 in
// file order; UseCount[n][c] counts the picks of candidate number c (0..150).
#include <array>
#include <cstdint>
#include <string_view>

#include "program/use_counts.h"
#include "text/one_based.h"
#include "text/short_string.h"

namespace vorkel {

inline constexpr int kSectionCount = 4;
inline constexpr int kSectionSize = 15000;  // positions 1..15000, 2..15000 stored
inline constexpr int kMaxModuleLength = 254;

// Where the text of the module each candidate reaches lies, so that an extraction goes straight
// to it instead of walking the section. It belongs to the text and count it was built from: only
// while BuiltForLength and BuiltForCount equal the section's SectionLength and ModuleCount is it
// used.
struct ModuleSpan {
  std::int16_t First = 0;  // the module's text is at positions First .. Stop - 1
  std::int16_t Stop = 0;
};

// The composer's word delimiters, and the join among them: a word runs up to and including the
// first of them.
inline constexpr std::string_view kWordDelimiters = "+-,. ";
inline constexpr char kJoin = '+';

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
  std::int16_t Reach = 0;
};
// The words of one phrase; none when its words are not known. Reach[k] counts the words that end
// by index k (0 .. the phrase's length).
struct PhraseWords {
  const PhraseWord* First = nullptr;
  int Count = 0;
  bool Joined = false;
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
  std::int16_t BuiltForLength = -1;
  std::int16_t BuiltForCount = -1;
  std::array<ModuleSpan, kCandidates> Span{};  // by candidate, 0 .. BuiltForCount (150 at most)
  std::array<CandidateWords, kCandidates> Words{};
  std::array<PhraseWord, kSectionWords> WordList{};
  std::array<std::uint8_t, kSectionReach> ReachList{};
  std::array<char, kSectionReach + kPhraseTextRoom> PhraseText{};
};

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

// Empties every section's counts and use counts; SectionNo 0. The opening lines are kept, as a
// run on an emptied store still opens with them.
void ResetStore(PhraseStore& store);

}  // namespace vorkel

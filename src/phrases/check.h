#pragma once
// The authors' check of a phrase file: every error the loader would refuse it for and every
// warning of the rules, each with its place, and how many distinct texts the file can give.
// Other sources of findings add theirs to the same list; the list is told sorted by place.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "phrases/finding.h"
#include "phrases/word_lists.h"
#include "platform/finnish_checker.h"
#include "program/phrase_store.h"

namespace vorkel {

// Where a module of the file stands, and how many of its section's candidates reach it.
struct ModulePlace {
  int section = 1;     // 1..4
  int first = 0;       // its first position in the section's stored text
  Place start;         // its first character
  Place end;           // its "$"
  int reached_by = 0;  // candidates that reach it, of ModuleCount + 1; 0 for a file with errors
};

struct PhraseFileCheck {
  bool readable = true;  // false: the file does not open, or reading it failed
  int system_error = 0;  // why not (errno), when the system said
  std::vector<Finding> findings;
  std::array<std::int32_t, kSectionCount> modules{};  // every module of each section
  std::uint64_t texts = 0;                            // distinct texts; 0 for a file with errors
  std::vector<ModulePlace> module_places;             // every module of a length that loads
  std::array<Place, kSectionCount> section_marks{};   // each section's "#"; line 0 when missing

  int Count(Severity severity) const;
  // The findings in the order of their places; those at one place in the order made.
  void SortFindings();
};

// Reads the file at path (as given) exactly as the loader reads it; with a Finnish checker, the
// spelling and grammar of every module read are checked too, whether or not the file has errors,
// and the words accepted pass.
PhraseFileCheck CheckPhraseFile(std::string_view path, platform::FinnishChecker* finnish = nullptr,
                                const AcceptedWords* accepted = nullptr);
// The same for the bytes of a file held in memory (an editor's text); unreadable only when
// memory for them runs out.
PhraseFileCheck CheckPhraseText(std::string_view bytes, platform::FinnishChecker* finnish = nullptr,
                                const AcceptedWords* accepted = nullptr);

}  // namespace vorkel

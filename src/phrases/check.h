#pragma once
// The authors' check of a phrase file: every error the loader would refuse it for and every
// warning of the rules, each with its place, and how many distinct texts the file can give.
// Other sources of findings add theirs to the same list; the list is told sorted by place.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "phrases/finding.h"
#include "platform/finnish_checker.h"
#include "program/phrase_store.h"

namespace vorkel {

struct PhraseFileCheck {
  bool readable = true;  // false: the file does not open, or reading it failed
  int system_error = 0;  // why not (errno), when the system said
  std::vector<Finding> findings;
  std::array<std::int32_t, kSectionCount> modules{};  // every module of each section
  std::uint64_t texts = 0;                            // distinct texts; 0 for a file with errors

  int Count(Severity severity) const;
  // The findings in the order of their places; those at one place in the order made.
  void SortFindings();
};

// Reads the file at path (as given) exactly as the loader reads it; with a Finnish checker, its
// spelling and grammar are checked too.
PhraseFileCheck CheckPhraseFile(std::string_view path, platform::FinnishChecker* finnish = nullptr);

}  // namespace vorkel

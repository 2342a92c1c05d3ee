#pragma once
// What reading a phrase file finds: a place in the file (lines and columns from 1, a column
// counting characters), how grave it is, and why, in code page 437. The loader refuses a file at
// its first error; the authors' check reports every finding.
#include <cstdint>

#include "text/short_string.h"

namespace vorkel {

enum class Severity : std::uint8_t { kError, kWarning };

// The one certain fix a finding has: none, its characters taken away, or an unknown word
// replaced by one of the checker's spellings.
enum class Fix : std::uint8_t { kNone, kRemove, kRespell };

struct Place {
  std::int64_t line = 1;
  std::int64_t column = 1;

  friend constexpr bool operator==(const Place&, const Place&) = default;
  friend constexpr bool operator<(const Place& a, const Place& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  }
};

struct Finding {
  Place place;
  Severity severity = Severity::kError;
  platform::ShortString reason;
  std::int32_t length = 0;  // characters from place on, on its line, that it concerns; 0: the place
  Fix fix = Fix::kNone;
};

// Takes the findings as they are made; nothing is allocated on the way.
class FindingSink {
 public:
  virtual ~FindingSink() = default;
  virtual void Take(const Finding& finding) = 0;
};

}  // namespace vorkel

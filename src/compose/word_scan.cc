/*
 * Finds the nearest delimiter or join in a phrase by handing the byte scanner a set of bytes and a
 * place.
 */
#include "compose/word_scan.h"

#include "text/byte_scan.h"

namespace vorkel {
namespace {

// The delimiters are the blank and the run 2Bh..2Eh.
static_assert(kWordDelimiters == "+-,. " && kJoin == '+' && '+' + 1 == ',' && ',' + 1 == '-' &&
              '-' + 1 == '.');
// Adding a delimiter to kWordDelimiters fails the assertion above, so this set cannot silently
// fall out of step.
constexpr platform::ByteSet kDelimiterSet{' ', kJoin, '.'};

}  // namespace

std::size_t FirstDelimiter(std::string_view text, std::size_t from) {
  return platform::FirstOf(text, kDelimiterSet, from);
}

int LastDelimiter(std::string_view text, std::size_t end) {
  return static_cast<int>(platform::LastOf(text, kDelimiterSet, end));
}

std::size_t FirstJoin(std::string_view text, std::size_t from) {
  return platform::FirstOf(text, platform::ByteSet::Only(kJoin), from);
}

}  // namespace vorkel

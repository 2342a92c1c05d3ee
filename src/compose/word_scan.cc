#include "compose/word_scan.h"

#include <bit>
#include <cstdint>

namespace vorkel {
namespace {

// The delimiters are the blank and the run 2Bh..2Eh.
static_assert(kWordDelimiters == "+-,. " && '+' + 1 == ',' && ',' + 1 == '-' && '-' + 1 == '.');
constexpr platform::ByteSet kDelimiterSet{' ', '+', '.'};

}  // namespace

std::size_t FirstDelimiter(std::string_view text) {
  return platform::FirstOf(text, kDelimiterSet);
}

int LastDelimiter(std::string_view text) {
  return static_cast<int>(platform::LastOf(text, kDelimiterSet));
}

JoinFinder::JoinFinder(std::string_view phrase)
    : size_(phrase.size()), bits_(platform::BitsOf(phrase, platform::ByteSet::Only(kJoin))) {}

std::size_t JoinFinder::NextFrom(std::size_t from) const {
  for (std::size_t word = from / 64; word < bits_.size(); ++word) {
    const std::uint64_t from_on =
        word == from / 64 ? bits_[word] & ~platform::LowBits(from % 64) : bits_[word];
    if (from_on != 0) return 64 * word + static_cast<std::size_t>(std::countr_zero(from_on));
  }
  return size_;
}

}  // namespace vorkel

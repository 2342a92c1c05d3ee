#include "program/use_counts.h"

#include <algorithm>
#include <bit>

namespace vorkel {

void UseCounts::Set(int candidate, std::int16_t count) {
  counts_[candidate] = count;
  kept_for_ = 0;
}

void UseCounts::Fill(std::int16_t count) {
  counts_.fill(count);
  kept_for_ = 0;
}

void UseCounts::Raise(int candidate) {
  ++counts_[candidate];
  if (candidate >= kept_for_) return;
  std::uint64_t& word = holders_[candidate / 64];
  word &= ~(std::uint64_t{1} << (candidate % 64));
  // The last holder gone: the least is one more, held by all the candidates now at it.
  if (std::all_of(holders_.begin(), holders_.end(), [](std::uint64_t w) { return w == 0; })) {
    Keep(kept_for_);
  }
}

void UseCounts::Lower(int candidates, std::int16_t by) {
  for (int candidate = 0; candidate < candidates; ++candidate) {
    counts_[candidate] = static_cast<std::int16_t>(counts_[candidate] - by);
  }
  if (kept_for_ == candidates) {
    least_ = static_cast<std::int16_t>(least_ - by);
  } else {
    kept_for_ = 0;
  }
}

int UseCounts::FirstLeastUsed(int candidates, int start) {
  if (kept_for_ != candidates) Keep(candidates);
  const int from_start = FirstHolderFrom(start);
  return from_start >= 0 ? from_start : FirstHolderFrom(0);
}

void UseCounts::Keep(int candidates) {
  kept_for_ = candidates;
  least_ = *std::min_element(counts_.begin(), counts_.begin() + candidates);
  holders_.fill(0);
  for (int candidate = 0; candidate < candidates; ++candidate) {
    if (counts_[candidate] == least_)
      holders_[candidate / 64] |= std::uint64_t{1} << (candidate % 64);
  }
}

// The first holder from from on; -1 when none is.
int UseCounts::FirstHolderFrom(int from) const {
  for (int word = from / 64; word < static_cast<int>(holders_.size()); ++word) {
    std::uint64_t bits = holders_[word];
    if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
    if (bits != 0) return 64 * word + std::countr_zero(bits);
  }
  return -1;
}

}  // namespace vorkel

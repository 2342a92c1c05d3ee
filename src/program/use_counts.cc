/*
 * Lowers use counts and finds the least count with its holders, which picks then read without a
 * scan.
 */
#include "program/use_counts.h"

#include <algorithm>

namespace vorkel {

void UseCounts::Lower(int candidates, std::int16_t by) {
  for (int candidate = 0; candidate < candidates; ++candidate) {
    counts_[candidate] = static_cast<std::int16_t>(counts_[candidate] - by);
  }
  if (kept_for_ == candidates) {
    // An equal cut leaves the same holders, so only the least moves.
    least_ = static_cast<std::int16_t>(least_ - by);
  } else {
    // Makes the next pick call Keep.
    kept_for_ = 0;
  }
}

void UseCounts::Keep(int candidates) {
  kept_for_ = candidates;
  least_ = *std::min_element(counts_.begin(), counts_.begin() + candidates);
  holders_.fill(0);
  holder_count_ = 0;
  for (int candidate = 0; candidate < candidates; ++candidate) {
    if (counts_[candidate] != least_) continue;
    // Candidate 70 is bit 6 of word 1.
    holders_[candidate / 64] |= std::uint64_t{1} << (candidate % 64);
    ++holder_count_;
  }
}

}  // namespace vorkel

#pragma once
// The use counts of one section's candidates 0..150, and beside them the least count among the
// first candidates and which of them hold it, kept true as the counts change: a pick then reads
// no count. Only the members below change the counts, so what is kept cannot go stale.
#include <array>
#include <bit>
#include <cstdint>

namespace vorkel {

inline constexpr int kMaxModules = 150;
// The candidates a pick chooses among, 0 .. kMaxModules: a larger section has its others unchosen.
inline constexpr int kCandidates = kMaxModules + 1;

class UseCounts {
 public:
  static constexpr int kSize = kCandidates;

  std::int16_t operator[](int candidate) const { return counts_[candidate]; }
  const std::int16_t* begin() const { return counts_.data(); }
  const std::int16_t* end() const { return counts_.data() + kSize; }

  void Set(int candidate, std::int16_t count) {
    counts_[candidate] = count;
    kept_for_ = 0;
  }
  void Fill(std::int16_t count) {
    counts_.fill(count);
    kept_for_ = 0;
  }
  // Adds one to the count of candidate.
  void Raise(int candidate) {
    ++counts_[candidate];
    if (candidate >= kept_for_) return;
    std::uint64_t& word = holders_[candidate / 64];
    const std::uint64_t bit = std::uint64_t{1} << (candidate % 64);
    if ((word & bit) == 0) return;
    word &= ~bit;
    // The last holder gone: the least is one more, held by all the candidates now at it.
    if (--holder_count_ == 0) Keep(kept_for_);
  }
  // Subtracts by from the counts of candidates 0 .. candidates - 1; their order stays.
  void Lower(int candidates, std::int16_t by);
  // Among candidates 0 .. candidates - 1 (1 to kSize of them), the first one from start on,
  // cyclically, whose count is the least of them; start lies among them.
  int FirstLeastUsed(int candidates, int start) {
    if (kept_for_ != candidates) Keep(candidates);
    const int from_start = FirstHolderFrom(start);
    return from_start >= 0 ? from_start : FirstHolderFrom(0);
  }

 private:
  // Finds the least count of the first candidates and its holders.
  void Keep(int candidates);
  // The first holder from from on; -1 when none is.
  int FirstHolderFrom(int from) const {
    int word = from / 64;
    std::uint64_t bits = holders_[word] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (++word == static_cast<int>(holders_.size())) return -1;
      bits = holders_[word];
    }
    return 64 * word + std::countr_zero(bits);
  }

  std::array<std::int16_t, kSize> counts_{};
  int kept_for_ = 0;  // how many candidates least_ and the holders are of; 0 when nothing is kept
  std::int16_t least_ = 0;
  int holder_count_ = 0;
  std::array<std::uint64_t, (kSize + 63) / 64> holders_{};  // bit c % 64 of word c / 64
};

}  // namespace vorkel

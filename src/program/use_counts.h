#pragma once
// The use counts of one section's candidates 0..150, and beside them the least count among the
// first candidates and which of them hold it, kept true as the counts change: a pick then reads
// no count. Only the members below change the counts, so what is kept cannot go stale.
#include <array>
#include <cstdint>

namespace vorkel {

inline constexpr int kMaxModules = 150;

class UseCounts {
 public:
  static constexpr int kSize = kMaxModules + 1;

  std::int16_t operator[](int candidate) const { return counts_[candidate]; }
  const std::int16_t* begin() const { return counts_.data(); }
  const std::int16_t* end() const { return counts_.data() + kSize; }

  void Set(int candidate, std::int16_t count);
  void Fill(std::int16_t count);
  // Adds one to the count of candidate.
  void Raise(int candidate);
  // Subtracts by from the counts of candidates 0 .. candidates - 1; their order stays.
  void Lower(int candidates, std::int16_t by);
  // Among candidates 0 .. candidates - 1 (1 to kSize of them), the first one from start on,
  // cyclically, whose count is the least of them; start lies among them.
  int FirstLeastUsed(int candidates, int start);

 private:
  void Keep(int candidates);
  int FirstHolderFrom(int from) const;

  std::array<std::int16_t, kSize> counts_{};
  int kept_for_ = 0;  // how many candidates least_ and holders_ are of; 0 when nothing is kept
  std::int16_t least_ = 0;
  std::array<std::uint64_t, (kSize + 63) / 64> holders_{};  // bit c % 64 of word c / 64
};

}  // namespace vorkel

#pragma once
// The pseudo-random generator: a 32-bit linear congruential seed, the result from its upper half.
#include <array>
#include <cstdint>

namespace vorkel {

namespace random_detail {
// ceil(2^32 / n) for the divisors a section's module count gives: (x * it) >> 32 is x / n for
// every 16-bit x, so the remainder needs no division.
inline constexpr int kReciprocals = 256;
inline constexpr std::array<std::uint64_t, kReciprocals> kReciprocal = [] {
  std::array<std::uint64_t, kReciprocals> table{};
  for (std::uint64_t n = 1; n < kReciprocals; ++n)
    table[n] = ((std::uint64_t{1} << 32) + n - 1) / n;
  return table;
}();
}  // namespace random_detail

// Advances seed (x 134775813 + 1) and gives its upper 16 bits modulo n; 0 when n is 0.
inline std::uint16_t Random(std::uint32_t& seed, std::uint16_t n) {
  seed = seed * 134775813u + 1u;  // 08088405h, modulo 2^32 by the unsigned type
  if (n == 0) return 0;
  const std::uint32_t upper = seed >> 16;
  if (n >= random_detail::kReciprocals) return static_cast<std::uint16_t>(upper % n);
  const auto quotient = static_cast<std::uint32_t>((upper * random_detail::kReciprocal[n]) >> 32);
  return static_cast<std::uint16_t>(upper - quotient * n);
}

}  // namespace vorkel

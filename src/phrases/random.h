#pragma once
// The pseudo-random generator: a 32-bit linear congruential seed, the result from its upper half.
#include <cstdint>

namespace vorkel {

// Advances seed (x 134775813 + 1) and gives its upper 16 bits modulo n; 0 when n is 0.
std::uint16_t Random(std::uint32_t& seed, std::uint16_t n);

}  // namespace vorkel

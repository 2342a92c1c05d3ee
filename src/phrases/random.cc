#include "phrases/random.h"

namespace vorkel {

std::uint16_t Random(std::uint32_t& seed, std::uint16_t n) {
  seed = seed * 134775813u + 1u;  // 08088405h, modulo 2^32 by the unsigned type
  if (n == 0) return 0;
  return static_cast<std::uint16_t>((seed >> 16) % n);
}

}  // namespace vorkel

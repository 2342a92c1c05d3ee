#include "phrases/random.h"

#include <gtest/gtest.h>

namespace vorkel {
namespace {

TEST(RandomTest, AdvancesTheSeedAndTakesItsUpperHalfModuloN) {
  struct Case {
    std::uint32_t seed;
    std::uint16_t n;
    std::uint32_t next_seed;
    std::uint16_t result;
  };
  const Case cases[] = {
      {0, 100, 1, 0},                       // upper half of 1 is 0
      {1, 100, 0x08088406, 56},             // 0808h = 2056
      {1, 0, 0x08088406, 0},                // N = 0 gives 0, the seed advances all the same
      {0xFFFFFFFF, 1000, 0xF7F77BFC, 479},  // wraps modulo 2^32; F7F7h = 63479
      {12345, 7, 1655067934, 5},
  };
  for (const Case& c : cases) {
    std::uint32_t seed = c.seed;
    EXPECT_EQ(Random(seed, c.n), c.result) << "seed " << c.seed;
    EXPECT_EQ(seed, c.next_seed) << "seed " << c.seed;
  }
}

}  // namespace
}  // namespace vorkel

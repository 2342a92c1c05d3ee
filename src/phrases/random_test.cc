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

TEST(RandomTest, EveryUpperHalfModuloEverySmallNIsTheRemainder) {
  for (std::uint32_t n = 1; n <= 300; ++n) {
    for (std::uint32_t upper = 0; upper <= 0xFFFF; ++upper) {
      std::uint32_t seed = ((upper << 16) - 1u) * 0xD94FA8CDu;  // the seed before upper << 16
      // D94FA8CDh is the inverse of 08088405h modulo 2^32: one step lands on upper << 16.
      const std::uint16_t result = Random(seed, static_cast<std::uint16_t>(n));
      ASSERT_EQ(seed, upper << 16);
      ASSERT_EQ(result, upper % n) << upper << " modulo " << n;
    }
  }
}

}  // namespace
}  // namespace vorkel

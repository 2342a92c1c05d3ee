/*
 * Checks that the seeded clock repeats its sequence for the same seed and spreads it over the
 * hundredths, and where each of the two clocks sends its delays.
 */
#include "platform/seeded_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vorkel::platform {
namespace {

// Takes count readings, which moves the clock's state on by as many, so a second call would
// continue the sequence.
std::vector<int> Readings(SeededClock& clock, int count) {
  std::vector<int> hundredths;
  hundredths.reserve(count);
  for (int i = 0; i < count; ++i) hundredths.push_back(clock.Now().hundredths);
  return hundredths;
}

TEST(SeededClockTest, TheSeedFixesTheReadingsAndEveryHundredthComesUp) {
  SeededClock first(1, nullptr);
  SeededClock again(1, nullptr);
  SeededClock other(2, nullptr);
  const std::vector<int> readings = Readings(first, 10000);
  // Compares whole sequences, since single readings of different seeds can agree by chance.
  EXPECT_EQ(Readings(again, 10000), readings);
  EXPECT_NE(Readings(other, 10000), readings);
  std::array<int, 100> seen{};
  for (const int hundredths : readings) {
    ASSERT_GE(hundredths, 0);
    ASSERT_LT(hundredths, 100);
    ++seen[static_cast<std::size_t>(hundredths)];
  }
  for (const int times : seen) EXPECT_GT(times, 50);  // about 100 each
}

TEST(SeededClockTest, DelaysGoToTheGivenClockOrNowhere) {
  FakeClock delays;
  SeededClock seeded(7, &delays);
  seeded.Delay(1200);
  SeededClock silent(7, nullptr);
  silent.Delay(1200);
  EXPECT_EQ(delays.ElapsedMs(), 1200);

  // NoDelayClock passes the time through but drops the delay, so the total stays at the 1200 that
  // came through the seeded clock.
  delays.SetHundredths(42);
  NoDelayClock no_delay(delays);
  no_delay.Delay(92);
  EXPECT_EQ(no_delay.Now().hundredths, 42);
  EXPECT_EQ(delays.ElapsedMs(), 1200);
}

}  // namespace
}  // namespace vorkel::platform

/*
 * Runs the queue on its real worker thread, with quick work and with work that returns only after
 * the cut, and checks what Finish hands back against what the worker did.
 */
#include "companion/drained_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace vorkel::companion {
namespace {

using Clock = std::chrono::steady_clock;
const volatile std::sig_atomic_t kNoHurry = 0;

TEST(DrainedQueue, WorksEveryItemInOrderBeforeTheDeadline) {
  std::vector<int> worked;
  DrainedQueue<int> queue(8, [&worked](int& item) { worked.push_back(item); });
  for (int item = 1; item <= 5; ++item) queue.Push(item);
  EXPECT_TRUE(queue.Finish(Clock::now() + std::chrono::seconds(10), kNoHurry).empty());
  // Finish has joined the worker by now, so worked is read without a lock.
  EXPECT_EQ(worked, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Work that never ends by itself: it waits until the queue is cut off.
TEST(DrainedQueue, StuckWorkIsCutAtTheDeadlineOrAtHurry) {
  struct Case {
    const char* what;
    int deadline_ms;
    std::sig_atomic_t hurry;
  };
  for (const Case& c : {Case{"the deadline", 200, 0}, Case{"hurry", 60000, 1}}) {
    SCOPED_TRACE(c.what);
    std::atomic<int> started = 0;
    std::atomic<bool> told = false;
    DrainedQueue<std::string>* held = nullptr;
    DrainedQueue<std::string> queue(
        2,
        [&](std::string&) {
          ++started;
          while (!held->Cut()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        [&told] { told = true; });
    // Set before the first Push: the worker reads held only after taking an item, and the queue's
    // mutex orders the two.
    held = &queue;
    for (const char* item : {"a", "b", "c", "d"}) queue.Push(item);
    while (started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(queue.Room(), 0U);  // three waiting, a bound of two
    const volatile std::sig_atomic_t hurry = c.hurry;
    const Clock::time_point begun = Clock::now();
    // With hurry at 1 the wait loop in Finish is never entered, so the 60000 ms are not spent.
    const std::vector<std::string> left =
        queue.Finish(begun + std::chrono::milliseconds(c.deadline_ms), hurry);
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(5));
    EXPECT_EQ(left, (std::vector<std::string>{"b", "c", "d"}));
    // Finish empties the queue under its lock, so the worker finds nothing after "a" and returns.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(told);
  }
}

}  // namespace
}  // namespace vorkel::companion

#pragma once
// A batch run's picks, made ahead of its composer on a thread of their own. A pick depends only on
// the section before it, the use counts, the clock and the statement percentage, never on what
// was composed, so the thread makes exactly the picks the run would make, in its order, and hands
// them over through a fixed ring: one side writes, the other reads, each publishes how far it has
// come now and then. The composer, finding the ring empty, spins briefly, then sleeps; the thread,
// finding it full, sleeps at once; the other side wakes it at each half ring it passes, at its end
// and before it waits itself, so no core is burnt while, say, the output waits for a slow reader.
// The thread starts with the object and ends with it; a run only begins and ends its work, so a run
// allocates nothing.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "phrases/module_picker.h"

namespace vorkel {

struct Program;

class PickAhead {
 public:
  static constexpr std::uint32_t kRingSize = 4096;

  // Whether the process may run on two processors at once: on one, the thread would only take
  // turns with the run.
  static bool Worthwhile();

  PickAhead();
  PickAhead(const PickAhead&) = delete;
  PickAhead& operator=(const PickAhead&) = delete;
  ~PickAhead();

  // The picks of p's run from its slot now on, until the run's slot counter reaches slots: one
  // slot for each phrase and one more for each statement. Its SectionNo, use counts, Capitalize
  // and clock are read here; the use counts are the thread's own until End.
  void Begin(Program& p, std::int32_t slots);
  // The next pick, in the order the run would make them.
  Pick Next() {
    if (taken_ == seen_made_) [[unlikely]]
      return AwaitPick();
    const Pick pick = ring_[taken_ % kRingSize];
    if (++taken_ % kPublishEvery == 0) [[unlikely]]
      HandBackRoom();
    return pick;
  }
  // Stops the picks and waits until the thread has left them, however far it came; the use
  // counts go back to the store. After a whole run they and the clock are as after the run's
  // own picks.
  void End();

  // Begin on a program that has a PickAhead, End when it goes, however the run ends.
  class During {
   public:
    During(PickAhead* ahead, Program& p, std::int32_t slots) : ahead_(ahead) {
      if (ahead_ != nullptr) ahead_->Begin(p, slots);
    }
    During(const During&) = delete;
    During& operator=(const During&) = delete;
    ~During() {
      if (ahead_ != nullptr) ahead_->End();
    }

   private:
    PickAhead* ahead_;
  };

 private:
  // How often a side tells the other how far it has come, and how often it wakes it.
  static constexpr std::uint32_t kPublishEvery = 256;
  static constexpr std::uint32_t kWakeEvery = kRingSize / 2;

  // One side's sleep on the ring: it sleeps only after saying so, and a Wake after a change that
  // the sleeper might have missed ends the sleep.
  class Sleeper {
   public:
    // Until ready() holds: a spin of up to most_spins pauses first, then sleeps.
    template <typename Ready>
    void Until(Ready ready, int most_spins);
    void Wake();

   private:
    std::atomic<std::uint32_t> wakes_{0};
    std::atomic<bool> asleep_{false};
  };

  void Loop();
  void MakePicks();
  Pick AwaitPick();
  void HandBackRoom();

  // The composer's side.
  alignas(64) std::uint32_t taken_ = 0;
  std::uint32_t seen_made_ = 0;  // how many were made, as last read
  Program* program_ = nullptr;
  // What each side publishes, a cache line each.
  alignas(64) std::atomic<std::uint32_t> made_{0};
  alignas(64) std::atomic<std::uint32_t> taken_published_{0};
  alignas(64) std::atomic<bool> stopping_{false};
  std::atomic<bool> finished_{false};  // the thread has made all the picks it counted
  alignas(64) Sleeper maker_sleep_;
  alignas(64) Sleeper composer_sleep_;
  // The thread's side: what the picks work on while it makes them.
  alignas(64) SectionUseCounts uses_;
  SectionModuleCounts module_counts_;
  const Settings* settings_ = nullptr;
  platform::Clock* clock_ = nullptr;
  std::uint8_t section_ = 0;
  bool capital_ = false;
  std::int32_t counter_ = 0;
  std::int32_t slots_ = 0;
  alignas(64) std::array<Pick, kRingSize> ring_;
  // A run's start and end: the thread waits for a run, or for the end of the object.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool busy_ = false;
  bool quitting_ = false;
  std::thread thread_;
};

}  // namespace vorkel

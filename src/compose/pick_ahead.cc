#include "compose/pick_ahead.h"

#include <sched.h>

#include "platform/interrupt.h"
#include "program/program.h"

namespace vorkel {
namespace {

// About some tens of microseconds: the thread usually makes the next picks within them. The
// thread itself, a whole ring ahead when it finds no room, sleeps at once until half of it is
// free again.
constexpr int kComposerSpins = 1000;

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

// The sleeper reads the wake count before it says it sleeps, and looks at the ring after; the
// waker looks whether it sleeps after changing the ring, each with a full fence between: either
// the sleeper sees the change, or the waker sees it asleep and its wake changes the count it
// waits on.
template <typename Ready>
void PickAhead::Sleeper::Until(Ready ready, int most_spins) {
  for (int spins = 0; !ready();) {
    if (spins < most_spins) {
      ++spins;
      CpuRelax();
      continue;
    }
    const std::uint32_t wakes = wakes_.load();
    asleep_.store(true);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!ready()) wakes_.wait(wakes);
    asleep_.store(false);
  }
}

void PickAhead::Sleeper::Wake() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!asleep_.load()) return;
  wakes_.fetch_add(1);
  wakes_.notify_one();
}

bool PickAhead::Worthwhile() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  return sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) > 1;
}

PickAhead::PickAhead() {
  // Crash signals never land on the thread: their actions run where the output is written.
  const platform::CrashSignalsHeld held;
  thread_ = std::thread([this] { Loop(); });
}

PickAhead::~PickAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    quitting_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PickAhead::Begin(Program& p, std::int32_t slots) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    program_ = &p;
    uses_ = p.store.UseCount;
    module_counts_ = p.store.ModuleCount;
    settings_ = &p.settings;
    clock_ = &p.clock;
    section_ = p.store.SectionNo;
    capital_ = p.run.Capitalize;
    counter_ = p.run.PhraseCounter;
    slots_ = slots;
    taken_ = 0;
    seen_made_ = 0;
    made_.store(0);
    taken_published_.store(0);
    stopping_.store(false);
    finished_.store(false);
    busy_ = true;
  }
  changed_.notify_all();
}

void PickAhead::End() {
  stopping_.store(true);
  maker_sleep_.Wake();
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  program_->store.UseCount = uses_;
}

void PickAhead::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quitting_ || busy_; });
    if (!busy_) return;
    lock.unlock();
    MakePicks();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

// Each pick counts its slot, and one more when it opens a statement, as composing it will: the
// picks end where the run's loop does.
void PickAhead::MakePicks() {
  std::uint32_t made = 0;
  std::uint32_t room_end = kRingSize;  // made may reach it before the taken count is read again
  while (counter_ < slots_) {
    if (made == room_end) {
      made_.store(made, std::memory_order_release);
      composer_sleep_.Wake();
      maker_sleep_.Until(
          [this, made] {
            return stopping_.load(std::memory_order_acquire) ||
                   made - taken_published_.load(std::memory_order_acquire) < kRingSize;
          },
          0);
      if (stopping_.load(std::memory_order_relaxed)) return;
      room_end = taken_published_.load(std::memory_order_acquire) + kRingSize;
    }
    const Pick pick = NextPick(section_, uses_, module_counts_, *settings_, *clock_);
    section_ = pick.SectionNo;
    counter_ += capital_ || pick.Statement ? 2 : 1;
    capital_ = false;
    ring_[made % kRingSize] = pick;
    if (++made % kPublishEvery == 0) {
      made_.store(made, std::memory_order_release);
      if (made % kWakeEvery == 0) composer_sleep_.Wake();
      if (stopping_.load(std::memory_order_relaxed)) return;
    }
  }
  made_.store(made, std::memory_order_release);
  finished_.store(true, std::memory_order_release);
  composer_sleep_.Wake();
}

Pick PickAhead::AwaitPick() {
  // All taken so far is room: the thread may be asleep on a full ring.
  taken_published_.store(taken_, std::memory_order_release);
  maker_sleep_.Wake();
  composer_sleep_.Until(
      [this] {
        return made_.load(std::memory_order_acquire) != taken_ ||
               finished_.load(std::memory_order_acquire);
      },
      kComposerSpins);
  seen_made_ = made_.load(std::memory_order_acquire);
  if (seen_made_ != taken_) return Next();
  // A run that asks for more picks than the thread counted gets them all the same, made here
  // from where the thread left off, which has stopped touching it.
  const Pick pick = NextPick(section_, uses_, module_counts_, *settings_, *clock_);
  section_ = pick.SectionNo;
  return pick;
}

void PickAhead::HandBackRoom() {
  taken_published_.store(taken_, std::memory_order_release);
  if (taken_ % kWakeEvery == 0) maker_sleep_.Wake();
}

}  // namespace vorkel

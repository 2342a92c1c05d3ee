#include "platform/interrupt.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <thread>

#include "platform/clock.h"

namespace vorkel::platform {
namespace {

// Signals change the whole process, so each case runs in a child of its own.

TEST(InterruptDeathTest, ASignalIsRecordedAndThrownWhereTheProgramWaits) {
  for (int signal :
       {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGRTMIN}) {
    EXPECT_EXIT(
        {
          InstallInterruptHandlers();
          if (PendingInterrupt() != 0) std::_Exit(1);
          std::raise(signal);
          try {
            ThrowIfInterrupted();
          } catch (const Interrupted& interrupted) {
            std::_Exit(interrupted.signal);
          }
          std::_Exit(2);
        },
        ::testing::ExitedWithCode(signal), "")
        << signal;
  }
}

// A printer reader may go; a batch run's reader that goes ends the run as the signal does.
TEST(InterruptDeathTest, SigpipeIsIgnoredOrRecordedAsAsked) {
  for (bool record_pipe : {false, true}) {
    EXPECT_EXIT(
        {
          InstallInterruptHandlers(record_pipe);
          std::raise(SIGPIPE);
          std::_Exit(PendingInterrupt() == (record_pipe ? SIGPIPE : 0) ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "")
        << record_pipe;
  }
}

// The handlers installed and the signal blocked: the process still ends killed by it.
TEST(InterruptDeathTest, EndBySignalEndsKilledByTheSignal) {
  for (int signal : {SIGINT, SIGTERM, SIGPIPE}) {
    EXPECT_EXIT(
        {
          InstallInterruptHandlers(/*record_pipe=*/true);
          sigset_t blocked;
          sigemptyset(&blocked);
          sigaddset(&blocked, signal);
          pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
          EndBySignal(signal);
        },
        ::testing::KilledBySignal(signal), "")
        << signal;
  }
}

// An hour's delay that did not end early would hold the test up until its time limit.
TEST(InterruptDeathTest, ASignalCutsADelayShort) {
  for (bool during_the_delay : {false, true}) {
    EXPECT_EXIT(
        {
          InstallInterruptHandlers();
          std::thread sender;
          if (during_the_delay) {
            sender = std::thread([] {
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
              ::kill(::getpid(), SIGTERM);
            });
          } else {
            std::raise(SIGTERM);
          }
          SystemClock().Delay(3'600'000);
          std::_Exit(9);
        },
        ::testing::ExitedWithCode(9), "")
        << during_the_delay;
  }
}

TEST(SystemClock, TellsTheTimeOfDayInItsRanges) {
  const TimeOfDay now = SystemClock().Now();
  EXPECT_GE(now.hour, 0);
  EXPECT_LE(now.hour, 23);
  EXPECT_GE(now.minute, 0);
  EXPECT_LE(now.minute, 59);
  EXPECT_GE(now.second, 0);
  EXPECT_LE(now.second, 60);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
}

}  // namespace
}  // namespace vorkel::platform

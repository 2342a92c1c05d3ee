#pragma once
// A whole program for tests on a given terminal, clock and printer port: by default scripted
// keys, a fake clock and a recording printer port.
#include <memory>

#include "program/program.h"
#include "terminal/scripted_terminal.h"

namespace vorkel {

template <typename Terminal = platform::ScriptedTerminal, typename TestClock = platform::FakeClock,
          typename Port = platform::RecordingPrinterPort>
struct TestProgramOn {
  Terminal terminal;
  TestClock clock;
  platform::Console console{terminal, clock};
  Port lst;
  Program p{console, clock, lst};

  const platform::Screen& screen() const { return console.Display(); }
};

using TestProgram = TestProgramOn<>;

// The program is large (the phrase store); tests keep it on the heap.
template <typename Terminal = platform::ScriptedTerminal, typename TestClock = platform::FakeClock,
          typename Port = platform::RecordingPrinterPort>
std::unique_ptr<TestProgramOn<Terminal, TestClock, Port>> MakeTestProgram() {
  return std::make_unique<TestProgramOn<Terminal, TestClock, Port>>();
}

}  // namespace vorkel

#pragma once
// A whole program for tests: scripted keys, a fake clock and a recording printer port.
#include <memory>

#include "platform/scripted_terminal.h"
#include "program/program.h"

namespace vorkel {

struct TestProgram {
  platform::ScriptedTerminal terminal;
  platform::FakeClock clock;
  platform::Console console{terminal, clock};
  platform::RecordingPrinterPort lst;
  Program p{console, clock, lst};

  const platform::Screen& screen() const { return console.Display(); }
};

// The program is large (the phrase store); tests keep it on the heap.
inline std::unique_ptr<TestProgram> MakeTestProgram() {
  return std::make_unique<TestProgram>();
}

}  // namespace vorkel

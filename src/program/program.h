#pragma once
// The whole program's state, created at start-up and alive until exit. The routines work on it,
// as on the program-wide records of the system; tests build a fresh one.
#include "platform/clock.h"
#include "platform/printer_port.h"
#include "platform/text_file.h"
#include "program/main_screen_sink.h"
#include "program/phrase_store.h"
#include "program/pick_observer.h"
#include "program/run_state.h"
#include "program/settings.h"
#include "terminal/console.h"

namespace vorkel {

class PickAhead;

struct Program {
  Program(platform::Console& console, platform::Clock& clock, platform::PrinterPort& lst)
      : console(console), clock(clock), Lst(lst) {
    DiskFile.Guard(PhraseFile);  // at every open, whatever name leads to it
  }

  Settings settings;
  PhraseStore store;
  // The loader reads a file into this one, which takes the place of store only when the file has
  // no error; kept here so that a load allocates nothing.
  PhraseStore LoadingStore;
  RunState run;
  platform::Console& console;
  platform::Clock& clock;
  platform::PrinterPort& Lst;
  platform::TextFile PhraseFile;
  platform::TextFile DiskFile;
  platform::TextFile HelpFile;
  // Where the main screen's fields are told what changed; the shell points it at the main screen.
  MainScreenSink* MainScreen = &silent_main_screen;
  // Where a run tells the modules it takes; none but in a traced batch run.
  PickObserver* Picks = nullptr;
  // Where a run takes its picks, made ahead on a thread of their own; none but in a batch run.
  PickAhead* PicksAhead = nullptr;

 private:
  SilentMainScreen silent_main_screen;
};

}  // namespace vorkel

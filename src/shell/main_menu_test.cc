#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "phrases/loader.h"
#include "shell/main_screen.h"
#include "testing/device_test_program.h"
#include "testing/screen_texts.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using screen_texts::kMenuPrompt;
const std::string kScribble(79, '#');

// Before each key it waits for, this terminal keeps a copy of the screen and then scribbles on
// rows 5 and 23, so a later copy shows which of them were written again. No key poll ever finds
// a key waiting, so a run is never paused by the script.
class WatchingTerminal : public platform::ScriptedTerminal {
 public:
  platform::Screen* screen = nullptr;
  std::vector<platform::Screen> seen;

  int WaitKey() override {
    seen.push_back(*screen);
    const int column = screen->Column();
    const int row = screen->Row();
    for (int scribbled : {5, 23}) {
      screen->GoTo(1, scribbled);
      screen->Write(kScribble);
    }
    screen->GoTo(column, row);
    const int key = ScriptedTerminal::WaitKey();
    HoldKeysForPolls(1 << 30);
    return key;
  }
};

// The main screen of load_example.fzk, told of changes as at start-up; its screen watched by the
// terminal.
struct MenuRig : TestProgramOn<WatchingTerminal, RowWatchingClock> {
  MenuRig() { p.MainScreen = &main_screen; }
  MainScreen main_screen{p};
};

std::unique_ptr<MenuRig> MakeMenuRig() {
  auto rig = std::make_unique<MenuRig>();
  Program& p = rig->p;
  rig->terminal.screen = &rig->console.Display();
  rig->clock.Watch(rig->console.Display(), 23);
  p.settings.InputFileName.Assign(VORKEL_FIXTURES "/load_example.fzk");
  ResetStore(p.store);
  EXPECT_EQ(LoadPhraseFile(p).status, LoadStatus::kLoaded);
  DrawMainScreen(p);
  return rig;
}

bool ShowsPrompt(const platform::Screen& s) {
  return s.RowText(23, 18, 62) == kMenuPrompt && s.RowText(23, 1, 17) == std::string(17, ' ');
}

constexpr int kEnd = platform::kExtendedKey | 0x4F;  // its scan code reads as "O"
constexpr int kUp = platform::kExtendedKey | 0x48;   // "H": no command

TEST(MainMenuTest, KeysCommandsAndRedraws) {
  const struct {
    const char* name;
    std::vector<int> keys;  // before the final "x"
    bool opens_a_dialog;
    bool redrawn;
  } cases[] = {
      {"an unknown key", {'q'}, false, false},
      {"a letter outside a..z", {0x84}, false, false},
      {"lower-case o: printer menu", {'o', '\r'}, true, true},
      {"upper-case O: printer menu", {'O', '\r'}, true, true},
      {"m: settings menu", {'m', '\r', '\r', '\r', '\r', '\r', '\r', '\r', '\r'}, true, true},
      {"?: help viewer", {'?', ' '}, true, true},
      {"t: output choice, in place", {'t', '\r'}, true, false},
      {"f: file names, in place", {'f', '\r', '\r'}, true, false},
      {"Enter: a run", {'\r', ' '}, true, true},
      {"an extended key: 0, then its scan code as a key", {kEnd, '\r'}, true, true},
      {"an extended key that is no command", {kUp}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = MakeMenuRig();
    for (int key : c.keys) {
      if (key & platform::kExtendedKey) {
        rig->terminal.TypeExtended(key & 0xFF);
      } else {
        rig->terminal.Type(std::string(1, static_cast<char>(key)));
      }
    }
    rig->terminal.Type("x");
    ASSERT_NO_THROW(MainMenu(rig->p));
    EXPECT_EQ(rig->terminal.KeysLeft(), 0);
    const auto& seen = rig->terminal.seen;
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(ShowsPrompt(seen.front()));
    // The screen at the second wait is the command's own, or the prompt again.
    EXPECT_EQ(ShowsPrompt(seen[1]), !c.opens_a_dialog);
    // Waiting for the final "x": the prompt was written anew, and row 5 shows whether the main
    // screen was drawn again after the command's last key.
    const platform::Screen& last = seen.back();
    EXPECT_TRUE(ShowsPrompt(last));
    EXPECT_TRUE(last.At(24, 23).high);
    EXPECT_EQ(last.RowText(5, 1, 79) == kScribble, !c.redrawn);
    if (c.redrawn) {
      EXPECT_EQ(last.RowText(9, 25, 56), screen_texts::kHeading);
    }
    // X leaves at once: nothing is written after it.
    EXPECT_EQ(rig->screen().RowText(23, 1, 79), kScribble);
    EXPECT_EQ(rig->screen().RowText(5, 1, 79), kScribble);
  }
}

TEST(MainMenuTest, XLeavesAtTheFirstKey) {
  auto rig = MakeMenuRig();
  rig->terminal.Type("X");
  MainMenu(rig->p);
  EXPECT_EQ(rig->terminal.seen.size(), 1u);
  EXPECT_EQ(rig->screen().Column(), 64);  // behind the prompt
  EXPECT_EQ(rig->screen().Row(), 23);
}

// A text centred on ScreenWidth 80, as a whole row.
std::string CenteredRow(std::string_view text) {
  const std::size_t indent = (80 - text.size()) / 2;
  return std::string(indent, ' ') + std::string(text) + std::string(80 - indent - text.size(), ' ');
}

// Enter runs the generator and then tells how it ended: a run that ran waits on its end prompt
// (a failed disk file's message above it), one that could not start shows why for a while.
TEST(MainMenuTest, EnterShowsHowTheRunEnded) {
  using screen_texts::kDiskFailed;
  using screen_texts::kEndPrompt;
  constexpr std::string_view kNarrow = "Rivin leveys ei riitä: muuta marginaaleja"_cp;
  const struct {
    const char* name;
    void (*set)(Program& p);
    const char* keys;
    bool ran;
    std::string_view message;
  } cases[] = {
      {"a run", [](Program&) {}, "\r x", true, ""},
      {"a run whose disk file fails",
       [](Program& p) {
         p.DiskFile.Assign("/dev/full");
         p.settings.ToDisk = true;
       },
       "\r x", true, kDiskFailed},
      {"a line too narrow to start",
       [](Program& p) {
         p.settings.LeftMargin = 25;
         p.settings.LineWidth = 30;
       },
       "\rx", false, kNarrow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rig = MakeMenuRig();
    c.set(rig->p);
    rig->terminal.Type(c.keys);
    MainMenu(rig->p);
    EXPECT_EQ(rig->terminal.KeysLeft(), 0);
    const auto& seen = rig->terminal.seen;
    ASSERT_EQ(seen.size(), c.ran ? 3u : 2u);
    if (c.ran) {
      const platform::Screen& at_end = seen[1];
      EXPECT_EQ(at_end.RowText(24), CenteredRow(kEndPrompt));
      EXPECT_EQ(at_end.Row(), 24);
      if (!c.message.empty()) {
        EXPECT_EQ(at_end.RowText(23), CenteredRow(c.message));
      }
      EXPECT_EQ(rig->clock.ElapsedMs(), 0);
    } else {
      EXPECT_EQ(rig->clock.Seen(), std::vector<std::string>{CenteredRow(c.message)});
      EXPECT_EQ(rig->clock.ElapsedMs(), 1200);
    }
    EXPECT_TRUE(ShowsPrompt(seen.back()));  // the main screen drawn again, its prompt below
    EXPECT_EQ(seen.back().RowText(9, 25, 56), "- Tekstigeneraattori versio 3.02");
  }
}

}  // namespace
}  // namespace vorkel

// The key-driven dialogs on arbitrary key streams: number input, line input, the settings menu,
// and the whole program from start-up through the main menu and its commands. Nothing crashes,
// no setting leaves its limits, and the keys either end the dialog or leave it waiting for one
// (the scripted terminal then throws KeysExhausted).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dialogs/settings_menu.h"
#include "fuzz_support.h"
#include "platform/printer_port.h"
#include "program/console_routines.h"
#include "shell/startup.h"
#include "testing/temp_folder.h"
#include "testing/test_program.h"

namespace {

using namespace vorkel;
namespace fs = std::filesystem;

constexpr std::string_view kPhraseFile =
    "Otsikko\r\nLoppu\r\nAlku\r\n#yksi $\r\nkaksi+kolme $\r\n#nelj\x84 $\r\nviisi, $\r\n"
    "#kuusi $\r\nseitsem\x84n. $\r\n#kahdeksan $\r\nyhdeks\x84n $\r\n";
constexpr std::string_view kHelpFile = "Ohje\r\n$tauko\r\nToinen sivu\r\n\x1A";

// Every file the commands read or write is in this folder; typed names cannot leave it, as the
// key stream holds no "/".
void FillFolder() {
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  std::ofstream("Tarvakki.Fzk", std::ios::binary) << kPhraseFile;
  std::ofstream("Vorkel.doc", std::ios::binary) << kHelpFile;
}

// A 0 byte and the next one are an extended key, as the terminal gives them.
void TypeKeys(platform::ScriptedTerminal& terminal, const std::uint8_t* keys, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (keys[i] == '/') continue;
    if (keys[i] == 0 && i + 1 < size) {
      terminal.TypeExtended(keys[++i]);
    } else {
      terminal.Type(std::string_view(reinterpret_cast<const char*>(keys + i), 1));
    }
  }
}

bool Within(int value, int low, int high) {
  return value >= low && value <= high;
}

void ExpectSettingsWithinLimits(const Settings& s, bool dialog_ended) {
  fuzz::Expect(Within(s.SentenceCount, 1, 5000), "SentenceCount within 1..5000");
  fuzz::Expect(Within(s.ScreenWidth, 30, 150), "ScreenWidth within 30..150");
  fuzz::Expect(Within(s.RightMargin, 1, 25), "RightMargin within 1..25");
  fuzz::Expect(Within(s.LeftMargin, 1, 25), "LeftMargin within 1..25");
  fuzz::Expect(Within(s.ParagraphLength, 1, 5000), "ParagraphLength within 1..5000");
  fuzz::Expect(Within(s.StatementPercent, 0, 100), "StatementPercent within 0..100");
  fuzz::Expect(!(s.ToPrinter && s.ToSynth), "printer and synthesizer never both on");
  fuzz::Expect(
      s.InputFileName.Length() <= kFileNameLength && s.OutputFileName.Length() <= kFileNameLength,
      "file names of at most 13 characters");
  if (dialog_ended) fuzz::Expect(s.LineWidth == DeriveLineWidth(s), "LineWidth derived at the end");
}

enum class Dialog { kNumber, kLine, kSettings, kWholeProgram };

// True when the dialog ended by itself; false when it was left waiting for a key.
bool RunDialog(Dialog dialog, Program& p, int line_limit) {
  try {
    switch (dialog) {
      case Dialog::kNumber:
        ReadNumber(p, 0);
        break;
      case Dialog::kLine: {
        platform::ShortString line;
        p.console.ReadLine(line, line_limit);
        fuzz::Expect(line.Length() <= line_limit, "line input keeps its limit");
        for (char c : line.View()) {
          fuzz::Expect(static_cast<unsigned char>(c) >= 0x20, "line input keeps no control key");
        }
        break;
      }
      case Dialog::kSettings:
        InitSettings(p, "", "");
        SettingsMenu(p);
        break;
      case Dialog::kWholeProgram:
        RunProgram(p, "", "");
        break;
    }
  } catch (const platform::KeysExhausted&) {
    return false;
  }
  return true;
}

}  // namespace

fs::path g_work_folder;

// The input runs in the work folder; the fuzzer's own paths are relative to where it started.
class InWorkFolder {
 public:
  InWorkFolder() : previous_(fs::current_path()) { fs::current_path(g_work_folder); }
  ~InWorkFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Removed with all it holds when the fuzzer ends.
  static const platform::TempFolder folder("vorkel-fuzz-");
  if (!folder.Made()) fuzz::Broken("a folder of its own");
  // Deep enough that no 13-character name climbs out of it.
  g_work_folder = fs::path(folder.Path()) / "a" / "b" / "c" / "d" / "e";
  fs::create_directories(g_work_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const InWorkFolder in_work_folder;
  FillFolder();
  auto t = MakeTestProgram();
  const auto dialog = static_cast<Dialog>(data[0] % 4);
  t->lst.SetFailing((data[0] & 4) != 0);
  const int line_limit = 1 + data[1] % platform::ShortString::kCapacity;
  TypeKeys(t->terminal, data + 2, size - 2);
  if (dialog == Dialog::kSettings || dialog == Dialog::kWholeProgram) InitSettings(t->p, "", "");
  const bool ended = RunDialog(dialog, t->p, line_limit);
  if (dialog == Dialog::kSettings || dialog == Dialog::kWholeProgram) {
    ExpectSettingsWithinLimits(t->p.settings, ended);
  }
  return 0;
}

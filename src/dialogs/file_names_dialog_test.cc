#include "dialogs/file_names_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "phrases/loader.h"
#include "testing/recording_main_screen.h"
#include "testing/screen_texts.h"
#include "testing/temp_folder.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

namespace fs = std::filesystem;
using platform::operator""_cp;

using screen_texts::kNotFound;
constexpr std::string_view kAskInput = "Anna uusi syöttötiedosto"_cp;

// A temp folder holding Viisi.Fzk (five modules in T2) and Lauseet.txt (two), made the current
// folder while it lives.
class PhraseFolder {
 public:
  PhraseFolder() : previous_(fs::current_path()) {
    if (!folder_.Made()) ADD_FAILURE() << "no temp folder";
    fs::current_path(folder_.Path());  // throws on no folder, so nothing lands elsewhere
    fs::copy_file(VORKEL_FIXTURES "/gen_five.Fzk", "Viisi.Fzk");
    fs::copy_file(VORKEL_FIXTURES "/gen_small.Fzk", "Lauseet.txt");
    fs::copy_file(VORKEL_FIXTURES "/gen_small.Fzk", "äijä.txt");  // a Linux name is UTF-8
  }
  // Back to the old current folder before the folder itself goes.
  ~PhraseFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }

 private:
  platform::TempFolder folder_{"vorkel_names_"};
  fs::path previous_;
};

// Viisi.Fzk loaded, disk output on to Vanha.txt.
std::unique_ptr<TestProgram> MakeLoadedProgram() {
  auto t = MakeTestProgram();
  t->p.settings.InputFileName.Assign("Viisi.Fzk");
  EXPECT_EQ(LoadPhraseFile(t->p).status, LoadStatus::kLoaded);
  t->p.store.UseCount[2].Set(0, 7);  // wiped by a reload
  t->p.settings.OutputFileName.Assign("Vanha.txt");
  t->p.settings.ToDisk = true;
  return t;
}

TEST(FileNamesDialogTest, LoadsTheNamedFileAndNamesTheDiskFile) {
  PhraseFolder folder;
  struct Case {
    const char* keys;
    std::string_view input_name;
    int t2_modules;  // -1: not reloaded
    std::string_view output_name;
    int pause_ms;
    std::string_view disk_name = output_name;  // the name the system gets, UTF-8
  };
  const Case cases[] = {
      {"\r\r", "Viisi.Fzk", -1, "", 0},  // nothing reloaded, disk output off
      {"lauseet.txt\rtulos.txt\r", "Lauseet.txt", 2, "Tulos.txt", 0},
      {"viisi.Fzk\r\r", "Viisi.Fzk", 5, "", 0},
      // Blanks typed around a name are no part of it; blanks alone are an empty entry.
      {"  lauseet.txt \r out.txt   \r", "Lauseet.txt", 2, "Out.txt", 0},
      {"   \r  \r", "Viisi.Fzk", -1, "", 0},
      // A failed load pauses and asks again; an empty entry then keeps the failed name.
      {"puuttuu\r\r\r", "Puuttuu", 0, "", 1200},
      {"puuttuu\rlauseet.txt\r\r", "Lauseet.txt", 2, "", 1200},
      {"abcdefghijklmnopq\r\rulos-nimi-on-pitk\x84\r", "Abcdefghijklm", 0, "Ulos-nimi-on-", 1200},
      // Typed letters are code page 437; the files they name on disk are UTF-8.
      {"\x84ij\x84.txt\r\x94ljy-\x86\x8E\x99.txt\r", "\x84ij\x84.txt", 2,
       "\x94ljy-\x86\x8E\x99.txt", 0, "öljy-åÄÖ.txt"},
      {"\x84ij\x84.txt\r\x84\x84\x84\x84\x84\x84\x84\x84\x84.txtx\r", "\x84ij\x84.txt", 2,
       "\x84\x84\x84\x84\x84\x84\x84\x84\x84.txt", 0, "äääääääää.txt"},
      {"\x84ijj\x84.txt\r\r\r", "\x84ijj\x84.txt", 0, "", 1200},
  };
  for (const Case& c : cases) {
    auto t = MakeLoadedProgram();
    t->terminal.Type(c.keys);
    FileNamesDialog(t->p);
    EXPECT_EQ(t->p.settings.InputFileName.View(), c.input_name) << c.keys;
    if (c.t2_modules < 0) {
      EXPECT_EQ(t->p.store.UseCount[2][0], 7) << c.keys;
    } else {
      EXPECT_EQ(t->p.store.ModuleCount[2], c.t2_modules) << c.keys;
      EXPECT_EQ(t->p.store.UseCount[2][0], 0) << c.keys;
    }
    EXPECT_EQ(t->p.settings.OutputFileName.View(), c.output_name) << c.keys;
    EXPECT_EQ(t->p.settings.ToDisk, !c.output_name.empty()) << c.keys;
    if (!c.output_name.empty()) {
      EXPECT_EQ(t->p.DiskFile.Name(), c.disk_name) << c.keys;
    }
    EXPECT_EQ(t->clock.ElapsedMs(), c.pause_ms) << c.keys;
    EXPECT_EQ(t->terminal.KeysLeft(), 0) << c.keys;
  }
}

// The main screen asks for each name at its column and is told each new name before it loads, so
// the name shows while it loads; a name that fails to load is told too, and the loaded one tells
// its progress after its name.
TEST(FileNamesDialogTest, AsksAtTheEntryColumnsAndTellsEachNewNameBeforeItLoads) {
  PhraseFolder folder;
  auto t = MakeLoadedProgram();
  RecordingMainScreen main_screen(t->p.settings);
  t->p.MainScreen = &main_screen;
  t->terminal.Type("puuttuu.fzk\rlauseet.txt\r\r");
  FileNamesDialog(t->p);
  const std::string ask_input = "entry " + std::string(kAskInput) + " @55";
  std::vector<std::string> told;
  bool progress_after_name = false;
  for (const std::string& report : main_screen.reports) {
    if (!report.starts_with("T")) {
      told.push_back(report);
    } else if (told.back() == "input Lauseet.txt") {
      progress_after_name = true;
    }
  }
  const std::vector<std::string> expected = {
      ask_input, "input Puuttuu.fzk", "message " + std::string(kNotFound),
      ask_input, "input Lauseet.txt", "entry Anna tulostustiedoston nimi @56",
  };
  EXPECT_EQ(told, expected);
  EXPECT_TRUE(progress_after_name);
  EXPECT_EQ(t->clock.ElapsedMs(), 1200);  // the missing file's message stood meanwhile
  EXPECT_EQ(t->screen().RowText(12), std::string(80, ' ')) << "only the main screen writes there";
  EXPECT_EQ(t->screen().RowText(23), std::string(80, ' ')) << "only the main screen writes there";
}

// A disk file that is the phrase file is refused with a message that stays a while, and the name
// is asked again.
TEST(FileNamesDialogTest, RefusesThePhraseFileAsTheDiskFile) {
  PhraseFolder folder;
  auto t = MakeLoadedProgram();
  RecordingMainScreen main_screen(t->p.settings);
  t->p.MainScreen = &main_screen;
  t->terminal.Type("\rVIISI.FZK\r\r");
  FileNamesDialog(t->p);
  const std::vector<std::string> expected = {
      "entry " + std::string(kAskInput) + " @55",
      "entry Anna tulostustiedoston nimi @56",
      "paused message Tulostustiedosto ei voi olla lausetiedosto",
      "entry Anna tulostustiedoston nimi @56",
  };
  EXPECT_EQ(main_screen.reports, expected);
  EXPECT_FALSE(t->p.settings.ToDisk);
}

}  // namespace
}  // namespace vorkel

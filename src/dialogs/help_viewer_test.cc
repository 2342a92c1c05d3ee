#include "dialogs/help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "testing/recording_main_screen.h"
#include "testing/screen_texts.h"
#include "testing/temp_folder.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

namespace fs = std::filesystem;
using platform::operator""_cp;

using screen_texts::kEndPrompt;
constexpr std::string_view kMissingMessage = "En pysty löytämään 'Vorkel.doc' ohjetiedostoa !!"_cp;

// Keeps the screen as it stood at each wait for a key: one snapshot per page shown.
class SnapshotTerminal : public platform::ScriptedTerminal {
 public:
  void Present(const platform::Screen& screen, bool urgent) override {
    last_ = screen;
    ScriptedTerminal::Present(screen, urgent);
  }
  int WaitKey() override {
    waits.push_back(last_);
    return ScriptedTerminal::WaitKey();
  }
  std::vector<platform::Screen> waits;

 private:
  platform::Screen last_;
};

using HelpProgram = TestProgramOn<SnapshotTerminal>;

// An empty temp folder, the current folder while it lives.
class HelpFolder {
 public:
  HelpFolder() : previous_(fs::current_path()) {
    if (!folder_.Made()) ADD_FAILURE() << "no temp folder";
    fs::current_path(folder_.Path());  // throws on no folder, so nothing lands elsewhere
  }
  // Back to the old current folder before the folder itself goes.
  ~HelpFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  void WriteHelpFile(const std::string& bytes) {
    std::ofstream("Vorkel.doc", std::ios::binary) << bytes;
  }

 private:
  platform::TempFolder folder_{"vorkel_help_"};
  fs::path previous_;
};

std::string Padded(std::string_view text) {
  return std::string(text) + std::string(80 - text.size(), ' ');
}

// What a page prompt leaves on row 23: the row cleared, the prompt centred on 80 columns.
std::string PromptRow() {
  return Padded(std::string(21, ' ') + std::string(kEndPrompt));
}

// The rows of a page from row 1 on, compared up to the prompt row; the rest must be blank.
void ExpectPage(const platform::Screen& screen, const std::vector<std::string>& rows) {
  for (int row = 1; row <= 22; ++row) {
    const std::string expected = row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
    EXPECT_EQ(screen.RowText(row), Padded(expected)) << "row " << row;
  }
  EXPECT_EQ(screen.RowText(23), PromptRow());
  EXPECT_TRUE(screen.At(22, 23).high);
}

TEST(HelpViewerTest, ShowsTheFileLineByLine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::vector<std::string>> pages;  // the rows shown at each wait for a key
  };
  const std::string cut = std::string(255, 'x') + std::string(45, 'y');
  const std::vector<std::string> blank;
  std::string full_page;
  std::vector<std::string> scrolled;  // its rows after the closing line end scrolled the screen
  for (int i = 1; i <= 24; ++i) {
    full_page += std::to_string(i) + "\r\n";
    if (i >= 2) scrolled.push_back(std::to_string(i));
  }
  const Case cases[] = {
      {"empty file", "", {blank}},
      {"one line without a line end", "Ohje", {{"Ohje"}}},
      {"ends with a page break", "Sivu 1\r\n$tauko\r\n", {{"Sivu 1"}, blank}},
      {"page breaks only in one exact form", "$tauko \r\n$TAUKO\r\n", {{"$tauko ", "$TAUKO"}}},
      {"a lone LF stays in its line", "ab\ncd\r\nef\r", {{"ab", "  cd", "ef"}}},
      {"CR alone ends a line", "a\rb\r\n\r\nc", {{"a", "b", "", "c"}}},
      {"line cut at 255",
       cut + "\r\nnext\r\n",
       {{std::string(80, 'x'), std::string(80, 'x'), std::string(80, 'x'), std::string(15, 'x'),
         "next"}}},
      {"a closing line end after the last row", full_page, {scrolled}},
      {"Ctrl-Z ends the file", "eka\r\n\x1atoka\r\n", {{"eka"}}},
      // Saved on Linux: no CR at all, so LF ends each line; UTF-8 reads as code page 437.
      {"LF line ends", "eka\n\ntoka\n$tauko\nkolmas", {{"eka", "", "toka"}, {"kolmas"}}},
      {"UTF-8", "Hyvää yötä, Åke\r\n", {{std::string("Hyvää yötä, Åke"_cp)}}},
      {"UTF-8 with LF line ends",
       "Äänet\n$tauko\nÖljy\n",
       {{std::string("Äänet"_cp)}, {std::string("Öljy"_cp)}}},
      {"a character the code page lacks", "Hinta 5 €\n", {{"Hinta 5 ?"}}},
      {"code page 437 as it is", "H\x84m\x84r\x84\n", {{"H\x84m\x84r\x84"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelpFolder folder;
    folder.WriteHelpFile(c.bytes);
    auto h = MakeTestProgram<SnapshotTerminal>();
    h->console.Write("main screen");
    h->console.HighIntensity();
    h->terminal.Type(std::string(c.pages.size(), 'k') + "!");
    HelpViewer(h->p);
    ASSERT_EQ(h->terminal.waits.size(), c.pages.size());
    for (std::size_t i = 0; i < c.pages.size(); ++i) ExpectPage(h->terminal.waits[i], c.pages[i]);
    EXPECT_FALSE(h->terminal.waits[0].At(1, 1).high);
    EXPECT_EQ(h->terminal.KeysLeft(), 1);
    EXPECT_EQ(h->console.Display().RowText(23), Padded(""));  // cleared on the way out
    EXPECT_FALSE(h->p.HelpFile.IsOpen());
  }
}

TEST(HelpViewerTest, PagesOfTheFixture) {
  HelpFolder folder;
  fs::copy_file(VORKEL_FIXTURES "/dlg_two_pages.doc", "Vorkel.doc");
  auto h = MakeTestProgram<SnapshotTerminal>();
  h->terminal.Type("kk");
  HelpViewer(h->p);
  ASSERT_EQ(h->terminal.waits.size(), 2u);
  const platform::Screen& first = h->terminal.waits[0];
  EXPECT_EQ(first.RowText(1), Padded("Rivi 1: ohjeen käyttö"_cp));
  EXPECT_EQ(first.RowText(22), Padded("Rivi 22: ohjeen käyttö"_cp));
  // A page past 22 lines: the prompt row is cleared and stands over line 23.
  EXPECT_EQ(first.RowText(23), PromptRow());
  EXPECT_EQ(first.RowText(24), Padded(""));
  ExpectPage(h->terminal.waits[1], {"Toinen sivu"});
  EXPECT_EQ(h->terminal.KeysLeft(), 0);
}

TEST(HelpViewerTest, UnopenableFileGivesTheMessageOverTheMainScreen) {
  for (const bool as_folder : {false, true}) {
    SCOPED_TRACE(as_folder ? "a folder named Vorkel.doc" : "no Vorkel.doc");
    HelpFolder folder;
    if (as_folder) fs::create_directory("Vorkel.doc");
    auto h = MakeTestProgram<SnapshotTerminal>();
    RecordingMainScreen main_screen(h->p.settings);
    h->p.MainScreen = &main_screen;
    h->console.Write("main screen");
    h->terminal.Type("kk");
    HelpViewer(h->p);
    EXPECT_EQ(main_screen.reports,
              std::vector<std::string>{"message " + std::string(kMissingMessage)});
    EXPECT_EQ(h->console.Display().RowText(1, 1, 11), "main screen");
    EXPECT_EQ(h->terminal.KeysLeft(), 1);
    EXPECT_EQ(h->terminal.waits.size(), 1u);
  }
}

TEST(HelpViewerTest, OpensTheFileAfreshAtEachViewing) {
  HelpFolder folder;
  folder.WriteHelpFile("Sivu 1\r\n$tauko\r\nSivu 2\r\n");
  auto h = MakeTestProgram<SnapshotTerminal>();
  h->terminal.Type("kkkk");
  HelpViewer(h->p);
  HelpViewer(h->p);
  ASSERT_EQ(h->terminal.waits.size(), 4u);
  EXPECT_EQ(h->terminal.waits[2].RowText(1, 1, 6), "Sivu 1");
  EXPECT_EQ(h->terminal.waits[3].RowText(1, 1, 6), "Sivu 2");
}

}  // namespace
}  // namespace vorkel

/*
 * Runs the whole start-up against a scripted terminal, with real phrase files in a temporary
 * working folder. The fixture class enters a fresh folder before each test and leaves and deletes
 * it afterwards; a test places its phrase file, types the keys, calls RunProgram and then reads
 * the screen, settings and store. Keys have to be typed before the call, because it returns only
 * when the program ends.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/screen_texts.h"
#include "testing/test_program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

using screen_texts::kNotFound;
constexpr std::string_view kRefused = "Virheellinen syöttötiedosto, rivi 10: tyhjä moduuli"_cp;
using screen_texts::kMenuPrompt;

// Runs a test in a folder of its own holding the given fixture under the given name, as a user
// would start the program beside the phrase file.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("vorkel_startup_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // The working folder is left before it is deleted, and later tests start from the old one.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  void Place(const char* fixture, const char* name) {
    std::filesystem::copy_file(std::filesystem::path(VORKEL_FIXTURES) / fixture, folder_ / name);
  }
  std::string Row23() const { return t->screen().RowText(23); }
  // A row of 80 columns with the text centred as WriteCentered places it.
  static std::string Centred(std::string_view text) {
    // Code page 437 has one byte per letter, so size() counts columns. The 51 characters of
    // kRefused get (80 - 51) / 2 = 14 blanks before them and 15 after.
    const int indent = (80 - static_cast<int>(text.size())) / 2;
    std::string row(80, ' ');
    row.replace(indent, text.size(), text);
    return row;
  }

  std::unique_ptr<TestProgram> t = MakeTestProgram();
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

TEST_F(StartupTest, LoadsTheDefaultFileAndRunsTheMenuUntilX) {
  Place("load_example.fzk", "Tarvakki.Fzk");
  t->terminal.Type("x");
  EXPECT_EQ(RunProgram(t->p, "", ""), 0);
  // The single x was read, so the menu was reached and ended by it.
  EXPECT_EQ(t->terminal.KeysLeft(), 0);
  EXPECT_EQ(t->p.settings.SentenceCount, 6);
  EXPECT_EQ(t->p.store.SectionNo, 1);
  EXPECT_EQ(t->screen().RowText(12, 58, 69), "Tarvakki.Fzk");
  EXPECT_EQ(t->screen().RowText(17, 42, 75), "T1:  2 modulia yhteensä   40 tavua"_cp);
  EXPECT_EQ(Row23(), Centred(kMenuPrompt));
}

TEST_F(StartupTest, ArgumentsNameTheFileAndTheSentenceCount) {
  Place("load_example.fzk", "Koe.fzk");
  t->terminal.Type("x");
  EXPECT_EQ(RunProgram(t->p, "koe.fzk", "$10"), 0);
  // The dollar sign marks a hexadecimal number: $10 is 1 * 16 + 0 = 16.
  EXPECT_EQ(t->p.settings.SentenceCount, 16);
  EXPECT_EQ(t->screen().RowText(12, 58, 64), "Koe.fzk");
  EXPECT_EQ(t->p.store.SectionNo, 1);
}

TEST_F(StartupTest, AMissingOrRefusedFileEndsAtOnceWithItsMessage) {
  Place("load_refused.fzk", "Rikki.fzk");
  const struct {
    const char* argument;
    std::string_view message;
  } cases[] = {{"", kNotFound}, {"puuttuu.fzk", kNotFound}, {"rikki.fzk", kRefused}};
  // The empty argument asks for the default file, which this folder does not hold.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    t = MakeTestProgram();  // no keys: waiting for one would throw
    EXPECT_EQ(RunProgram(t->p, c.argument, ""), 0);
    EXPECT_EQ(Row23(), Centred(c.message));
    EXPECT_EQ(t->screen().RowText(9, 25, 56), screen_texts::kHeading);
    // The successful loads above leave 1 here.
    EXPECT_EQ(t->p.store.SectionNo, 0);
  }
}

}  // namespace
}  // namespace vorkel

#include "dialogs/output_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/speech.h"
#include "testing/recording_main_screen.h"
#include "testing/screen_texts.h"
#include "testing/test_program.h"

namespace vorkel {
namespace {

using namespace std::string_literals;

// What the recording main screen notes for the prompt and for each failed check.
const std::string kPrompt = "prompt " + std::string(screen_texts::kOutputPrompt);
const std::string kPrinterFailed = "paused message " + std::string(screen_texts::kPrinterFailed);
const std::string kSynthFailed = "paused message " + std::string(screen_texts::kSynthFailed);

// The prompt is shown before every key read; the main screen is told the outputs once, when they
// are chosen: K printer, L disk, S synthesizer.
TEST(ChooseOutputs, DestinationListAfterEachChoice) {
  struct Case {
    bool disk, printer_before, synth_before;
    std::string keys;
    int extended;  // scan code typed before keys, 0 for none
    std::string reported;
    bool printer, synth;
    std::string sent;
  };
  const Case cases[] = {
      {false, false, false, "\r", 0, "outputs ", false, false, ""},
      {true, false, true, "\r", 0, "outputs L", false, false, ""},
      {false, false, false, "k", 0, "outputs K", true, false, "\x00"s},
      {true, false, false, "K", 0, "outputs KL", true, false, "\x00"s},
      {false, true, false, "s", 0, "outputs S", false, true, "\x04"},
      {true, false, false, "S", 0, "outputs LS", false, true, "\x04"},
      {false, false, false, "", 0x4B, "outputs K", true, false, "\x00"s},
      {true, false, false, "", 0x53, "outputs LS", false, true, "\x04"},
      // Keys that match nothing only bring the prompt back; Esc does not leave.
      {false, true, false,
       "\x1b"
       "7q \r",
       0x3B, "outputs ", false, false, ""},
  };
  for (const Case& c : cases) {
    auto t = MakeTestProgram();
    RecordingMainScreen main_screen(t->p.settings);
    t->p.MainScreen = &main_screen;
    t->p.settings.ToDisk = c.disk;
    t->p.settings.ToPrinter = c.printer_before;
    t->p.settings.ToSynth = c.synth_before;
    if (c.extended != 0) t->terminal.TypeExtended(c.extended);
    t->terminal.Type(c.keys);
    ChooseOutputs(t->p);
    // An extended key is two keys: 0, then its scan code.
    std::vector<std::string> expected(c.keys.size() + (c.extended != 0 ? 2 : 0), kPrompt);
    expected.push_back(c.reported);
    EXPECT_EQ(main_screen.reports, expected) << c.reported;
    EXPECT_EQ(t->p.settings.ToPrinter, c.printer) << c.reported;
    EXPECT_EQ(t->p.settings.ToSynth, c.synth) << c.reported;
    EXPECT_EQ(t->p.settings.ToDisk, c.disk) << c.reported;
    EXPECT_EQ(t->lst.Bytes(), c.sent) << c.reported;
    EXPECT_EQ(t->terminal.KeysLeft(), 0) << c.reported;
    EXPECT_EQ(t->screen().RowText(23), std::string(80, ' ')) << "only the main screen writes there";
    EXPECT_EQ(t->screen().RowText(13), std::string(80, ' ')) << "only the main screen writes there";
  }
}

TEST(ChooseOutputs, FailedChecksShowTheirMessageAndAskAgain) {
  auto t = MakeTestProgram();
  RecordingMainScreen main_screen(t->p.settings);
  t->p.MainScreen = &main_screen;
  t->p.settings.ToPrinter = true;
  t->lst.SetFailing(true);
  t->terminal.Type("sk\r");
  ChooseOutputs(t->p);
  EXPECT_EQ(main_screen.reports, (std::vector<std::string>{kPrompt, kSynthFailed, kPrompt,
                                                           kPrinterFailed, kPrompt, "outputs "}));
  EXPECT_FALSE(t->p.settings.ToPrinter);
  EXPECT_FALSE(t->p.settings.ToSynth);
}

TEST(ChooseOutputs, FailureLeftPendingByARunIsReportedByTheNextCheck) {
  auto t = MakeTestProgram();
  RecordingMainScreen main_screen(t->p.settings);
  t->p.MainScreen = &main_screen;
  t->lst.SetFailing(true);
  Speak(t->p, platform::ShortString("ab"));
  t->lst.SetFailing(false);
  t->terminal.Type("ss");
  ChooseOutputs(t->p);
  EXPECT_EQ(main_screen.reports,
            (std::vector<std::string>{kPrompt, kSynthFailed, kPrompt, "outputs S"}));
  EXPECT_TRUE(t->p.settings.ToSynth);
}

}  // namespace
}  // namespace vorkel

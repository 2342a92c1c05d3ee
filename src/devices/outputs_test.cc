#include "devices/outputs.h"

#include <gtest/gtest.h>

#include <string>

#include "devices/speech.h"
#include "testing/device_test_program.h"
#include "testing/recording_main_screen.h"
#include "testing/screen_texts.h"

namespace vorkel {
namespace {

using namespace std::string_literals;

const std::string kPrompt(screen_texts::kOutputPrompt);
const std::string kPrinterFailed(screen_texts::kPrinterFailed);
const std::string kSynthFailed(screen_texts::kSynthFailed);

// A row as WriteCentered leaves it with ScreenWidth 80.
std::string CenteredRow(const std::string& text) {
  std::string row = std::string((80 - text.size()) / 2, ' ') + text;
  return row + std::string(80 - row.size(), ' ');
}

// The main screen is told the outputs once, when they are chosen: K printer, L disk, S synthesizer.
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
    auto t = MakeDeviceTestProgram(23);
    RecordingMainScreen main_screen(t->p.settings);
    t->p.MainScreen = &main_screen;
    t->p.settings.ToDisk = c.disk;
    t->p.settings.ToPrinter = c.printer_before;
    t->p.settings.ToSynth = c.synth_before;
    if (c.extended != 0) t->terminal.TypeExtended(c.extended);
    t->terminal.Type(c.keys);
    ChooseOutputs(t->p);
    EXPECT_EQ(main_screen.reports, std::vector<std::string>{c.reported}) << c.reported;
    EXPECT_EQ(t->p.settings.ToPrinter, c.printer) << c.reported;
    EXPECT_EQ(t->p.settings.ToSynth, c.synth) << c.reported;
    EXPECT_EQ(t->p.settings.ToDisk, c.disk) << c.reported;
    EXPECT_EQ(t->lst.Bytes(), c.sent) << c.reported;
    EXPECT_EQ(t->terminal.KeysLeft(), 0) << c.reported;
    EXPECT_EQ(t->screen().RowText(23), CenteredRow(kPrompt)) << c.reported;
    EXPECT_EQ(t->screen().RowText(13), std::string(80, ' ')) << "only the main screen writes there";
  }
}

TEST(ChooseOutputs, FailedChecksShowTheirMessageAndAskAgain) {
  auto t = MakeDeviceTestProgram(23);
  RecordingMainScreen main_screen(t->p.settings);
  t->p.MainScreen = &main_screen;
  t->p.settings.ToPrinter = true;
  t->lst.SetFailing(true);
  t->terminal.Type("sk\r");
  ChooseOutputs(t->p);
  EXPECT_EQ(t->clock.Seen(),
            (std::vector<std::string>{CenteredRow(kSynthFailed), CenteredRow(kPrinterFailed)}));
  EXPECT_EQ(t->clock.ElapsedMs(), 2400);
  EXPECT_FALSE(t->p.settings.ToPrinter);
  EXPECT_FALSE(t->p.settings.ToSynth);
  EXPECT_EQ(t->screen().RowText(23), CenteredRow(kPrompt));
  EXPECT_EQ(main_screen.reports, std::vector<std::string>{"outputs "});
}

TEST(ChooseOutputs, FailureLeftPendingByARunIsReportedByTheNextCheck) {
  auto t = MakeDeviceTestProgram(23);
  t->lst.SetFailing(true);
  Speak(t->p, platform::ShortString("ab"));
  t->lst.SetFailing(false);
  t->terminal.Type("ss");
  ChooseOutputs(t->p);
  EXPECT_EQ(t->clock.Seen().size(), 3u);  // the two letters of the run, then one message
  EXPECT_EQ(t->clock.Seen().back(), CenteredRow(kSynthFailed));
  EXPECT_TRUE(t->p.settings.ToSynth);
}

TEST(DeviceChecks, WorkingAndFailingPort) {
  struct Case {
    bool (*check)(Program&);
    bool Settings::*device;
    std::string byte;
    std::string message;
  };
  const Case cases[] = {
      {CheckPrinter, &Settings::ToPrinter, "\x00"s, kPrinterFailed},
      {CheckSynth, &Settings::ToSynth, "\x04", kSynthFailed},
  };
  for (const Case& c : cases) {
    for (bool failing : {false, true}) {
      auto t = MakeDeviceTestProgram(23);
      t->p.settings.*c.device = true;
      t->console.GoTo(1, 23);
      t->console.Write("menu prompt");
      t->lst.SetFailing(failing);
      EXPECT_EQ(c.check(t->p), failing) << c.message;
      EXPECT_EQ(t->p.settings.*c.device, !failing) << c.message;
      EXPECT_EQ(t->lst.Writes(), 1) << c.message;
      if (failing) {
        EXPECT_EQ(t->screen().RowText(23), CenteredRow(c.message));
        EXPECT_EQ(t->clock.ElapsedMs(), 1200);
      } else {
        EXPECT_EQ(t->lst.Bytes(), c.byte);
        EXPECT_EQ(t->screen().RowText(23, 1, 11), "menu prompt");
        EXPECT_EQ(t->clock.ElapsedMs(), 0);
      }
    }
  }
}

TEST(DeviceChecks, PrinterWriteCheckWipesItsMessageFromRow20) {
  for (bool failing : {false, true}) {
    auto t = MakeDeviceTestProgram(20);
    t->p.settings.ToPrinter = true;
    t->console.GoTo(1, 20);
    t->console.Write("row 20");
    t->lst.SetFailing(failing);
    t->lst.Write("\x07");
    CheckPrinterWrite(t->p);
    EXPECT_EQ(t->screen().RowText(20, 1, 6), failing ? "      " : "row 20");
    EXPECT_EQ(t->clock.Seen(), failing ? std::vector<std::string>{CenteredRow(kPrinterFailed)}
                                       : std::vector<std::string>{});
    EXPECT_TRUE(t->p.settings.ToPrinter);
  }
}

}  // namespace
}  // namespace vorkel

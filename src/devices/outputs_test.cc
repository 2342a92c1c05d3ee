/*
 * Runs the two connection checks and the check after a write against a port that works and one
 * that fails. Each run builds its own program, so a switch or failure left by one cannot reach the
 * next.
 */
#include "devices/outputs.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/device_test_program.h"
#include "testing/screen_texts.h"

namespace vorkel {
namespace {

using namespace std::string_literals;

const std::string kPrinterFailedText(screen_texts::kPrinterFailed);
const std::string kSynthFailedText(screen_texts::kSynthFailed);

// A row as WriteCentered leaves it with ScreenWidth 80.
std::string CenteredRow(const std::string& text) {
  // The halving rounds down: 31 characters get 24 blanks before them and 25 after. A text longer
  // than 80 would wrap the unsigned subtraction.
  std::string row = std::string((80 - text.size()) / 2, ' ') + text;
  return row + std::string(80 - row.size(), ' ');
}

TEST(DeviceChecks, WorkingAndFailingPort) {
  struct Case {
    bool (*check)(Program&);
    bool Settings::*device;
    std::string byte;
    std::string message;
  };
  // The s suffix keeps the byte 00h; a plain literal would convert to an empty string.
  const Case cases[] = {
      {CheckPrinter, &Settings::ToPrinter, "\x00"s, kPrinterFailedText},
      {CheckSynth, &Settings::ToSynth, "\x04", kSynthFailedText},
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
      // A refused write is counted too, so one attempt is expected either way.
      EXPECT_EQ(t->lst.Writes(), 1) << c.message;
      if (!failing) {
        EXPECT_EQ(t->lst.Bytes(), c.byte);
      }
      // The check only answers: its caller tells the user.
      EXPECT_EQ(t->screen().RowText(23, 1, 11), "menu prompt");
      EXPECT_EQ(t->clock.ElapsedMs(), 0);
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
    // This write leaves the result that CheckPrinterWrite then reads.
    t->lst.Write("\x07");
    CheckPrinterWrite(t->p);
    EXPECT_EQ(t->screen().RowText(20, 1, 6), failing ? "      " : "row 20");
    // The message is already wiped when the call returns, so it is looked for in what stood during
    // the pause.
    EXPECT_EQ(t->clock.Seen(), failing ? std::vector<std::string>{CenteredRow(kPrinterFailedText)}
                                       : std::vector<std::string>{});
    EXPECT_TRUE(t->p.settings.ToPrinter);
  }
}

}  // namespace
}  // namespace vorkel

#pragma once
// The main screen: banner on rows 1-7, heading on row 9, status column from column 47 (rows
// 11-13), menu column (rows 15-21), the section statistics from column 42 (rows 17-20), the
// message row 23 and, at the end of a run, row 24. It owns every row and column it shows: the
// rooms below report changes and ask their questions through MainScreenSink.
#include <cstdint>
#include <string_view>

#include "program/main_screen_sink.h"

namespace vorkel {

// The prompts and messages of the main screen and its dialogs stand on the message row; the end
// of a run asks for its key on the row below, under the run's text.
inline constexpr std::uint8_t kMessageRow = 23;
inline constexpr std::uint8_t kEndPromptRow = 24;

struct Program;

// Draws the whole screen; leaves the cursor in column 3 of row 21 in high intensity.
void DrawMainScreen(Program& p);
// The switched-on outputs at the cursor in normal intensity ("Kirjoitin", ",Levy",
// ",Syntetisaattori" or "Pääte").
void WriteDestinations(Program& p);

// The fields of the drawn main screen, rewritten in place as the rooms below report changes.
class MainScreen final : public MainScreenSink {
 public:
  explicit MainScreen(Program& p) : p_(p) {}

  // The module count and the stored length of section on its statistics row.
  void ShowLoadProgress(int section, std::int16_t count, std::int16_t position) override;
  // InputFileName in its field of row 12, the field's old text blanked.
  void ShowInputFileName() override;
  // The outputs on row 13, the rest of the row cleared.
  void ShowDestinations() override;
  // The text centred on the message row in high intensity.
  void ShowMessage(std::string_view text) override;
  // The message, then the pause.
  void ShowPausedMessage(std::string_view text) override;
  // The text centred on the message row; the cursor stays behind it.
  void ShowPrompt(std::string_view text) override;
  // The text centred on the message row; the cursor in column of that row.
  void ShowEntryPrompt(std::string_view text, int column) override;
  // "Paina mitä tahansa näppäintä luettuasi" centred on row 24.
  void ShowEndPrompt() override;

 private:
  Program& p_;
};

}  // namespace vorkel

#pragma once
// What the rooms below the shell tell the main screen. The shell's main screen owns every row and
// column it shows, the message row and row 24 among them; the loader, the dialogs and the output
// choice only say what changed or what to ask, and the main screen writes it where it belongs.
#include <cstdint>
#include <string_view>

namespace vorkel {

// How long a message stays before the program goes on.
inline constexpr int kMessagePauseMs = 1200;

class MainScreenSink {
 public:
  virtual ~MainScreenSink() = default;
  // A section's running module count and stored length while the phrase file loads.
  virtual void ShowLoadProgress(int section, std::int16_t count, std::int16_t position) = 0;
  // The phrase file's name (Settings::InputFileName) has changed.
  virtual void ShowInputFileName() = 0;
  // The output switches (ToPrinter, ToDisk, ToSynth) have changed.
  virtual void ShowDestinations() = 0;
  // A message for the user (code page 437), such as why a phrase file did not load.
  virtual void ShowMessage(std::string_view text) = 0;
  // A message that stays kMessagePauseMs before the caller goes on.
  virtual void ShowPausedMessage(std::string_view text) = 0;
  // A prompt on the message row; the cursor waits behind it for a key.
  virtual void ShowPrompt(std::string_view text) = 0;
  // A prompt on the message row; the cursor waits in column of that row for a typed entry.
  virtual void ShowEntryPrompt(std::string_view text, int column) = 0;
  // The prompt at the end of a run, on row 24 whatever stands there, for the key that ends it.
  virtual void ShowEndPrompt() = 0;
};

// Reports to nobody: batch runs, and tests that do not look at the main screen.
class SilentMainScreen final : public MainScreenSink {
 public:
  void ShowLoadProgress(int, std::int16_t, std::int16_t) override {}
  void ShowInputFileName() override {}
  void ShowDestinations() override {}
  void ShowMessage(std::string_view) override {}
  void ShowPausedMessage(std::string_view) override {}
  void ShowPrompt(std::string_view) override {}
  void ShowEntryPrompt(std::string_view, int) override {}
  void ShowEndPrompt() override {}
};

}  // namespace vorkel

#pragma once
// For tests of the rooms below the shell: notes each report to the main screen with the values
// it reports, so a test sees what was told and when.
#include <string>
#include <vector>

#include "program/main_screen_sink.h"
#include "program/settings.h"

namespace vorkel {

class RecordingMainScreen final : public MainScreenSink {
 public:
  explicit RecordingMainScreen(const Settings& settings) : settings_(settings) {}

  void ShowLoadProgress(int section, std::int16_t count, std::int16_t position) override {
    reports.push_back("T" + std::to_string(section) + " " + std::to_string(count) + " " +
                      std::to_string(position));
  }
  void ShowInputFileName() override {
    reports.push_back("input " + std::string(settings_.InputFileName.View()));
  }
  // The switches on as K (printer), L (disk) and S (synthesizer).
  void ShowDestinations() override {
    std::string on = "outputs ";
    if (settings_.ToPrinter) on += 'K';
    if (settings_.ToDisk) on += 'L';
    if (settings_.ToSynth) on += 'S';
    reports.push_back(on);
  }
  void ShowMessage(std::string_view text) override {
    reports.push_back("message " + std::string(text));
  }
  void ShowPausedMessage(std::string_view text) override {
    reports.push_back("paused message " + std::string(text));
  }
  void ShowPrompt(std::string_view text) override {
    reports.push_back("prompt " + std::string(text));
  }
  // The entry's column after the text: "entry TEXT @55".
  void ShowEntryPrompt(std::string_view text, int column) override {
    reports.push_back("entry " + std::string(text) + " @" + std::to_string(column));
  }
  void ShowEndPrompt() override { reports.push_back("end prompt"); }

  std::vector<std::string> reports;

 private:
  const Settings& settings_;
};

}  // namespace vorkel

#pragma once
// vorkel-puhe's command line: what to do with the texts, where the FIFO is, where espeak-ng's
// messages go. Options as the program takes them: --name VALUE or --name=VALUE, -- ends them.
#include <span>
#include <string>
#include <string_view>

namespace vorkel::puhe {

enum class Action { kSpeak, kHelp, kVersion };
enum class Output { kSpeech, kText, kWav };

struct PuheLine {
  Action action = Action::kSpeak;
  Output output = Output::kSpeech;
  std::string wav_path;
  std::string log_path;  // "" drops espeak-ng's messages
  std::string fifo_path;
};

struct ParsedPuheLine {
  PuheLine line;
  std::string error;  // "" when the line is good; otherwise why not, in Finnish
};

// Parses the arguments after the program's name; lpt1 is $VORKEL_LPT1 (nullptr when unset), the
// FIFO when none is named.
ParsedPuheLine ParsePuheLine(std::span<const char* const> arguments, const char* lpt1);

std::string_view PuheUsage();
std::string_view PuheVersion();

}  // namespace vorkel::puhe

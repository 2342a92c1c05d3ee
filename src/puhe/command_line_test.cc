/*
 * Feeds ParsePuheLine a table of command lines and compares a short description of each result, or
 * its error text, with the expected one. The port variable's value is passed in as a parameter, so
 * the environment plays no part.
 */
#include "puhe/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorkel::puhe {
namespace {

struct Case {
  std::vector<const char*> arguments;
  const char* lpt1;      // $VORKEL_LPT1, nullptr when unset
  const char* expected;  // the line in short, or the error
};

// The line in a few words, so that each case fits one row.
std::string Describe(const ParsedPuheLine& parsed) {
  // An error hides the rest of the line, which may be half filled.
  if (!parsed.error.empty()) return parsed.error;
  const PuheLine& line = parsed.line;
  if (line.action == Action::kHelp) return "help";
  if (line.action == Action::kVersion) return "version";
  // Only "wav " ends with a blank, since its path follows directly; the other outputs have an
  // empty path.
  const char* output = line.output == Output::kText  ? "text"
                       : line.output == Output::kWav ? "wav "
                                                     : "speech";
  // Two blanks after "log" in an expected text mean an empty log path.
  return std::string(output) + line.wav_path + " log " + line.log_path + " fifo " + line.fifo_path;
}

TEST(ParsePuheLine, TakesOptionsAsTheProgramDoes) {
  // After "--", "--text" is a path, not an option. A lone "-" is a plain argument, and --help
  // makes it irrelevant.
  const Case kCases[] = {
      {{"/tmp/p.fifo"}, nullptr, "speech log  fifo /tmp/p.fifo"},
      {{}, "/tmp/lpt1", "speech log  fifo /tmp/lpt1"},
      {{"--text", "p"}, "/tmp/lpt1", "text log  fifo p"},
      {{"--wav", "a.wav", "p"}, nullptr, "wav a.wav log  fifo p"},
      {{"--wav=a.wav", "--log=e.log", "p"}, nullptr, "wav a.wav log e.log fifo p"},
      {{"--log", "e.log", "--", "--text"}, nullptr, "speech log e.log fifo --text"},
      {{"-", "--help"}, nullptr, "help"},
      {{"--version"}, nullptr, "version"},
      {{"-V", "-h"}, nullptr, "help"},
      {{"-x"}, nullptr, "tuntematon valitsin '-x'"},
      {{"--wav"}, nullptr, "valitsin '--wav' tarvitsee arvon"},
      {{"--wav=", "p"}, nullptr, "valitsin '--wav' tarvitsee arvon"},
      {{"--text=yes", "p"}, nullptr, "valitsin '--text' ei ota arvoa"},
      {{"--text", "--wav", "a.wav", "p"}, nullptr, "valitse yksi: --text tai --wav"},
      {{"p", "q"}, nullptr, "ylimääräinen argumentti 'q'"},
      {{}, nullptr, "portin polku puuttuu: anna POLKU tai aseta VORKEL_LPT1"},
      {{}, "", "portin polku puuttuu: anna POLKU tai aseta VORKEL_LPT1"},
      {{""}, "/tmp/lpt1", "portin polku on tyhjä"},
  };
  for (const Case& c : kCases) {
    // The first argument labels a failing row; an empty list has no element 0 to print.
    EXPECT_EQ(Describe(ParsePuheLine(c.arguments, c.lpt1)), c.expected)
        << (c.arguments.empty() ? "(none)" : c.arguments[0]);
  }
}

}  // namespace
}  // namespace vorkel::puhe

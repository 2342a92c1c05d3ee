/*
 * Runs the scanner over small command lines and flattens what comes back into a list of strings,
 * so one comparison covers kinds, values, order and count. Faults go through ScanFault, which pins
 * their Finnish wording along with the classification. The second test calls the remaining message
 * builders directly.
 */
#include "platform/option_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorkel::platform {
namespace {

struct TestOption {
  OptionName name;
};
// The order matters: expected lines name an option by its index here, help being 0 and seed 1.
constexpr TestOption kNames[] = {{{"help", 'h', false}}, {{"seed", 0, true}}};

// Every argument scanned, one line each: "plain X", "option N=VALUE" or the fault's words.
std::vector<std::string> Scan(std::vector<const char*> words, bool short_unknown_is_plain) {
  std::vector<std::string> seen;
  // The scanner keeps only a span over words, which the by-value parameter holds alive until the
  // return.
  OptionScanner scanner(words, kNames, short_unknown_is_plain);
  for (ScannedArgument argument; scanner.Next(argument);) {
    if (argument.kind == ScannedArgument::Kind::kPlain) {
      seen.push_back("plain " + std::string(argument.value));
    } else if (argument.kind == ScannedArgument::Kind::kOption) {
      seen.push_back("option " + std::to_string(argument.option) + "=" +
                     std::string(argument.value));
    } else {
      seen.push_back(ScanFault(argument));
    }
  }
  return seen;
}

TEST(OptionScannerTest, BothFormsPlainArgumentsAndFaults) {
  struct Case {
    std::vector<const char*> words;
    bool short_unknown_is_plain;
    std::vector<std::string> seen;
  };
  // A value option takes the next word whatever it looks like, so "--seed", "--help" gives one
  // line. "--" yields no line itself and turns the later "--help" and "-h" plain. "--seed=" counts
  // as an empty value, not a missing one.
  const Case cases[] = {
      {{"--seed", "5", "a", "--seed=6", "-h"},
       false,
       {"option 1=5", "plain a", "option 1=6", "option 0="}},
      {{"-", "--", "--help", "-h"}, false, {"plain -", "plain --help", "plain -h"}},
      {{"--seed", "--help"}, false, {"option 1=--help"}},
      {{"--bogus=1"}, false, {"tuntematon valitsin '--bogus'"}},
      {{"-x"}, false, {"tuntematon valitsin '-x'"}},
      {{"-3", "-hx"}, true, {"plain -3", "plain -hx"}},
      {{"--help=yes"}, true, {"valitsin '--help' ei ota arvoa"}},
      {{"a", "--seed"}, true, {"plain a", "valitsin '--seed' tarvitsee arvon"}},
      {{"--seed="}, true, {"option 1="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    EXPECT_EQ(Scan(c.words, c.short_unknown_is_plain), c.seen);
  }
}

TEST(OptionScannerTest, EveryProgramWordsTheOtherFaultsAlike) {
  EXPECT_EQ(MissingValueFault("--pdf"), "valitsin '--pdf' tarvitsee arvon");
  EXPECT_EQ(ValueFault("--width", "29", "kokonaisluku 30-150"),
            "valitsimen '--width' arvo '29' ei kelpaa: kokonaisluku 30-150");
  EXPECT_EQ(ArgumentFault("virkemäärä", "0", "kokonaisluku 1-1 000 000"),
            "virkemäärä '0' ei kelpaa: kokonaisluku 1-1 000 000");
  EXPECT_EQ(ExtraArgumentFault("b"), "ylimääräinen argumentti 'b'");
}

}  // namespace
}  // namespace vorkel::platform

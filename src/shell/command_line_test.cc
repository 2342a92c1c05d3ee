#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorkel {
namespace {

ParsedCommandLine Parse(const std::vector<const char*>& arguments) {
  return ParseCommandLine(arguments);
}

TEST(CommandLineTest, ActionsAndPlainArguments) {
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    std::string_view argument1;
    std::string_view argument2;
  };
  const Case cases[] = {
      {{}, Action::kInteractive, "", ""},
      {{"story.txt", "12x", "third"}, Action::kInteractive, "story.txt", "12x"},
      {{"*", "-3"}, Action::kInteractive, "*", "-3"},
      {{"-", "-x"}, Action::kInteractive, "-", "-x"},
      {{"", "$10"}, Action::kInteractive, "", "$10"},
      {{"--seed", "4", "a.fzk", "--seed=5", "7"}, Action::kInteractive, "a.fzk", "7"},
      {{"--", "--help", "-V"}, Action::kInteractive, "--help", "-V"},
      {{"a.fzk", "-h"}, Action::kHelp, "a.fzk", ""},
      {{"--batch", "--help"}, Action::kHelp, "", ""},
      {{"--version", "--width", "30"}, Action::kVersion, "", ""},
      {{"-V"}, Action::kVersion, "", ""},
      {{"--batch", "sample/Tarvakki.Fzk", "1000"}, Action::kBatch, "sample/Tarvakki.Fzk", "1000"},
      {{"x.fzk", "--batch"}, Action::kBatch, "x.fzk", ""},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    ASSERT_EQ(parsed.error, "") << shown;
    EXPECT_EQ(parsed.line.action, c.action) << shown;
    EXPECT_EQ(parsed.line.argument1, c.argument1) << shown;
    EXPECT_EQ(parsed.line.argument2, c.argument2) << shown;
  }
}

TEST(CommandLineTest, OptionValues) {
  const ParsedCommandLine parsed =
      Parse({"--batch", "--seed", "18446744073709551615", "--output=out.txt", "--encoding", "cp437",
             "--width=150", "--left-margin", "25", "--right-margin", "1", "--paragraph", "5000",
             "--statements", "0", "f.fzk", "1000000"});
  ASSERT_EQ(parsed.error, "");
  const CommandLine& line = parsed.line;
  EXPECT_EQ(line.seed, 18446744073709551615u);
  EXPECT_EQ(line.output, "out.txt");
  EXPECT_EQ(line.encoding, OutputEncoding::kCp437);
  EXPECT_EQ(line.settings.ScreenWidth, 150);
  EXPECT_EQ(line.settings.LeftMargin, 25);
  EXPECT_EQ(line.settings.RightMargin, 1);
  EXPECT_EQ(line.settings.ParagraphLength, 5000);
  EXPECT_EQ(line.settings.StatementPercent, 0);
  EXPECT_EQ(line.settings.SentenceCount, 1000000);

  // The encoding in any case; blanks around a setting, as around the count, are taken.
  const ParsedCommandLine upper = Parse({"--batch", "--encoding=UTF-8", "--width", " 60 "});
  ASSERT_EQ(upper.error, "");
  EXPECT_EQ(upper.line.encoding, OutputEncoding::kUtf8);
  EXPECT_EQ(upper.line.settings.ScreenWidth, 60);
  EXPECT_EQ(Parse({"--batch", "--encoding=Cp437"}).line.encoding, OutputEncoding::kCp437);

  const ParsedCommandLine defaults = Parse({"--batch"});
  EXPECT_FALSE(defaults.line.seed.has_value());
  EXPECT_EQ(defaults.line.output, "");
  EXPECT_EQ(defaults.line.encoding, OutputEncoding::kUtf8);
  EXPECT_FALSE(defaults.line.settings.SentenceCount.has_value());
  EXPECT_FALSE(defaults.line.settings.ScreenWidth.has_value());
}

TEST(CommandLineTest, TheBatchCountTakesTheInteractiveForms) {
  const struct {
    const char* count;
    std::optional<std::int32_t> value;  // nothing: refused
  } cases[] = {
      {"6", 6},
      {"$10", 16},
      {" 7", 7},
      {"7 ", 7},  // blanks around it alike
      {" 8\t", 8},
      {"+5", 5},
      {"$F4240", 1000000},
      {"$f4241", std::nullopt},
      {"1000001", std::nullopt},
      {"0", std::nullopt},
      {"-1", std::nullopt},
      {"$", std::nullopt},
      {"12x", std::nullopt},
      {"99999999999", std::nullopt},
      {"65537", 65537},  // no 16-bit wrap
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse({"--batch", "f.fzk", c.count});
    if (c.value) {
      EXPECT_EQ(parsed.error, "") << c.count;
      EXPECT_EQ(parsed.line.settings.SentenceCount, *c.value) << c.count;
    } else {
      EXPECT_EQ(parsed.error, std::string("lausemäärä: arvon on oltava kokonaisluku väliltä "
                                          "1-1000000, ei '") +
                                  c.count + "'")
          << c.count;
    }
  }
}

TEST(CommandLineTest, Errors) {
  const std::string long_name(256, 'x');
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus"}, "tuntematon valitsin '--bogus'"},
      {{"--bogus=1", "--help"}, "tuntematon valitsin '--bogus'"},
      {{"--seed"}, "valitsin '--seed' tarvitsee arvon"},
      {{"--batch=yes"}, "valitsin '--batch' ei ota arvoa"},
      {{"--seed", "-1"}, "--seed: siemenen on oltava ei-negatiivinen kokonaisluku, ei '-1'"},
      {{"--seed=1x"}, "--seed: siemenen on oltava ei-negatiivinen kokonaisluku, ei '1x'"},
      {{"--seed=18446744073709551616"},
       "--seed: siemen on liian suuri (enintään 18446744073709551615), ei "
       "'18446744073709551616'"},
      {{"--batch", "--width", "29"},
       "--width: arvon on oltava kokonaisluku väliltä 30-150, ei '29'"},
      {{"--batch", "--width=151"},
       "--width: arvon on oltava kokonaisluku väliltä 30-150, ei '151'"},
      {{"--batch", "--left-margin", "0"},
       "--left-margin: arvon on oltava kokonaisluku väliltä 1-25, ei '0'"},
      {{"--batch", "--right-margin", "26"},
       "--right-margin: arvon on oltava kokonaisluku väliltä 1-25, ei '26'"},
      {{"--batch", "--paragraph", "$10"},
       "--paragraph: arvon on oltava kokonaisluku väliltä 1-5000, ei '$10'"},
      {{"--batch", "--statements", "101"},
       "--statements: arvon on oltava kokonaisluku väliltä 0-100, ei '101'"},
      {{"--batch", "--encoding", "latin1"}, "--encoding: koodaus on utf-8 tai cp437, ei 'latin1'"},
      {{"--batch", "--output="}, "--output: tiedoston nimi puuttuu"},
      {{"--batch", "f.fzk", "0"},
       "lausemäärä: arvon on oltava kokonaisluku väliltä 1-1000000, ei '0'"},
      {{"--batch", "f.fzk", "12x"},
       "lausemäärä: arvon on oltava kokonaisluku väliltä 1-1000000, ei '12x'"},
      {{"--batch", "a", "1", "b"}, "eräajo ottaa enintään kaksi argumenttia, ylimääräinen 'b'"},
      {{"--batch", long_name.c_str()}, "syöttötiedoston nimi on liian pitkä"},
      {{"--width", "80", "f.fzk"}, "valitsin '--width' kuuluu eräajoon: lisää --batch"},
      {{"--output=x"}, "valitsin '--output' kuuluu eräajoon: lisää --batch"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments[0];
  }
}

}  // namespace
}  // namespace vorkel

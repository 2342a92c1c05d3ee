/*
 * Checks ParseCommandLine against tables of argument lists that leave out the program name. A
 * parse yields either an error text or a filled-in line, so the success tests first require an
 * empty error and then compare fields, while the error table compares only the text. The limits
 * appear twice: accepted at the edge in the option and count tests, refused one step beyond in the
 * error cases. The wording of the Finnish messages is compared in full, so changing a message or a
 * range means changing both sides.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorkel {
namespace {

// Lets a test pass a braced list. That vector is gone once the calling statement ends, yet the
// views in check_files stay valid, because they point into the string literals and not into the
// vector.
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
  // A lone "-" and "-3" count as plain arguments, and after "--" even "--help" does. Both seed
  // forms use up their value, which leaves "a.fzk" and "7" as the plain ones. A third plain
  // argument is dropped here, though a batch run refuses it. Help and version win over the other
  // action options, and "--version" also lets a "--width" without "--batch" pass.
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
      {{"--check", "a.fzk", "b.fzk", "c.fzk"}, Action::kCheck, "a.fzk", "b.fzk"},
      {{"--check", "--help"}, Action::kHelp, "", ""},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    // The first case has no element 0 to name it by.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    ASSERT_EQ(parsed.error, "") << shown;
    EXPECT_EQ(parsed.line.action, c.action) << shown;
    EXPECT_EQ(parsed.line.argument1, c.argument1) << shown;
    EXPECT_EQ(parsed.line.argument2, c.argument2) << shown;
  }
}

TEST(CommandLineTest, TheCheckTakesEveryFileGiven) {
  // The files may stand on both sides of "--check". The "--" is not kept as a file, but it makes
  // "--b.fzk" one.
  const ParsedCommandLine parsed = Parse({"a.fzk", "--check", "--", "--b.fzk", "-"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.line.check_files, (std::vector<std::string_view>{"a.fzk", "--b.fzk", "-"}));
  EXPECT_TRUE(parsed.line.spelling);
  EXPECT_FALSE(Parse({"--check", "a.fzk", "--no-spelling"}).line.spelling);
}

TEST(CommandLineTest, OptionValues) {
  // Mixes the "=" form with the separate form, and puts the seed, the settings and the count on an
  // end of their ranges: 150 is the widest width, 1 the smallest margin, 0 the lowest percentage.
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

  // Options not given stay unset instead of holding a default number, so a caller can tell them
  // from a value that was typed.
  const ParsedCommandLine defaults = Parse({"--batch"});
  EXPECT_FALSE(defaults.line.seed.has_value());
  EXPECT_EQ(defaults.line.output, "");
  EXPECT_EQ(defaults.line.encoding, OutputEncoding::kUtf8);
  EXPECT_FALSE(defaults.line.settings.SentenceCount.has_value());
  EXPECT_FALSE(defaults.line.settings.ScreenWidth.has_value());
}

TEST(CommandLineTest, TheBatchCountTakesTheInteractiveForms) {
  // A "$" starts a hexadecimal number in either letter case: $F4240 is 983040 + 16384 + 512 + 64 =
  // 1000000, the highest count, and $f4241 is one too many. A 16-bit count would turn 65537 into
  // 1.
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
      // The message quotes the count as it was typed.
      EXPECT_EQ(parsed.error,
                std::string("virkemäärä '") + c.count + "' ei kelpaa: kokonaisluku 1-1 000 000")
          << c.count;
    }
  }
}

TEST(CommandLineTest, Errors) {
  // One byte over the limit of 255. It is declared before the table because a case keeps a pointer
  // to its characters.
  const std::string long_name(256, 'x');
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  // Arguments are judged from left to right, so "--bogus=1" fails before "--help" is reached, and
  // its value is left out of the message. "--seed" takes the next argument even when it begins
  // with a dash, hence the complaint about the value "-1". Unlike the count, "--paragraph" refuses
  // "$10".
  const Case cases[] = {
      {{"--bogus"}, "tuntematon valitsin '--bogus'"},
      {{"--bogus=1", "--help"}, "tuntematon valitsin '--bogus'"},
      {{"--seed"}, "valitsin '--seed' tarvitsee arvon"},
      {{"--batch=yes"}, "valitsin '--batch' ei ota arvoa"},
      {{"--seed", "-1"},
       "valitsimen '--seed' arvo '-1' ei kelpaa: kokonaisluku 0-18 446 744 073 709 551 615"},
      {{"--seed=1x"},
       "valitsimen '--seed' arvo '1x' ei kelpaa: kokonaisluku 0-18 446 744 073 709 551 615"},
      {{"--seed=18446744073709551616"},
       "valitsimen '--seed' arvo '18446744073709551616' ei kelpaa: liian suuri, enintään "
       "18 446 744 073 709 551 615"},
      {{"--batch", "--width", "29"},
       "valitsimen '--width' arvo '29' ei kelpaa: kokonaisluku 30-150"},
      {{"--batch", "--width=151"},
       "valitsimen '--width' arvo '151' ei kelpaa: kokonaisluku 30-150"},
      {{"--batch", "--left-margin", "0"},
       "valitsimen '--left-margin' arvo '0' ei kelpaa: kokonaisluku 1-25"},
      {{"--batch", "--right-margin", "26"},
       "valitsimen '--right-margin' arvo '26' ei kelpaa: kokonaisluku 1-25"},
      {{"--batch", "--paragraph", "$10"},
       "valitsimen '--paragraph' arvo '$10' ei kelpaa: kokonaisluku 1-5000"},
      {{"--batch", "--statements", "101"},
       "valitsimen '--statements' arvo '101' ei kelpaa: kokonaisluku 0-100"},
      {{"--batch", "--encoding", "latin1"},
       "valitsimen '--encoding' arvo 'latin1' ei kelpaa: utf-8 tai cp437"},
      {{"--batch", "--output="}, "valitsin '--output' tarvitsee arvon"},
      {{"--batch", "f.fzk", "0"}, "virkemäärä '0' ei kelpaa: kokonaisluku 1-1 000 000"},
      {{"--batch", "f.fzk", "12x"}, "virkemäärä '12x' ei kelpaa: kokonaisluku 1-1 000 000"},
      {{"--batch", "a", "1", "b"}, "ylimääräinen argumentti 'b'"},
      {{"--batch", long_name.c_str()}, "lausetiedoston nimi on liian pitkä (enintään 255 tavua)"},
      {{"--width", "80", "f.fzk"}, "valitsin '--width' kuuluu eräajoon: lisää --batch"},
      {{"--output=x"}, "valitsin '--output' kuuluu eräajoon: lisää --batch"},
      {{"--batch", "--no-spelling"},
       "valitsin '--no-spelling' kuuluu --check-tarkistukseen: lisää --check"},
      {{"--no-spelling", "f.fzk"},
       "valitsin '--no-spelling' kuuluu --check-tarkistukseen: lisää --check"},
  };
  for (const Case& c : cases) {
    // Each case needs at least one argument, since the first one labels a failure.
    EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments[0];
  }
}

}  // namespace
}  // namespace vorkel

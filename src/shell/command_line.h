#pragma once
// The program's command line: options in the GNU form ("--seed 5", "--seed=5", "-h", "--" ending
// the options) around the two plain arguments of the interactive program, which keep their
// meaning: any argument that does not start with "--" (a lone "-" too), but -h and -V, is plain.
// Parsing is pure: the arguments in, a command line or an error text out.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel {

enum class Action { kInteractive, kBatch, kCheck, kLsp, kHelp, kVersion };
enum class OutputEncoding { kUtf8, kCp437 };
enum class ColorChoice { kAuto, kAlways, kNever };

// The settings a batch run is given, each checked against the settings menu's limits.
struct BatchSettings {
  std::optional<std::int32_t> SentenceCount;  // the second plain argument, 1..1000000
  std::optional<std::uint8_t> ScreenWidth;
  std::optional<std::int8_t> LeftMargin;
  std::optional<std::int8_t> RightMargin;
  std::optional<std::int16_t> ParagraphLength;
  std::optional<std::int8_t> StatementPercent;
};

struct CommandLine {
  Action action = Action::kInteractive;
  std::string_view argument1;  // the plain arguments; empty when absent
  std::string_view argument2;
  std::optional<std::uint64_t> seed;
  std::string_view output;  // the batch run's output file; empty for standard output
  OutputEncoding encoding = OutputEncoding::kUtf8;
  BatchSettings settings;
  std::vector<std::string_view> check_files;  // the phrase files --check reads, as given
  bool spelling = true;                       // --check: the Finnish too, unless --no-spelling
  std::string_view stdin_name;                // --check: what "-" is called in the findings
  ColorChoice color = ColorChoice::kAuto;     // --check
  std::string_view trace;                     // a batch run's trace file; empty for none
};

struct ParsedCommandLine {
  CommandLine line;
  std::string error;  // in UTF-8; empty when the command line can be used
};

// The arguments after the program's name. The interactive program takes its first two plain
// arguments and ignores the rest; a batch run refuses a third, a sentence count outside
// 1..1000000 and a phrase file name longer than 255 bytes. --check takes one file or more ("-" is
// standard input), and no option of batch runs; --lsp takes nothing else.
ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments);

// What --help and --version print, in UTF-8.
std::string_view UsageText();
std::string_view VersionText();

}  // namespace vorkel

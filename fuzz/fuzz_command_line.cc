// The three programs' command lines on arbitrary arguments: the first byte says whether
// $VORKEL_LPT1 is set, the rest is cut at NUL bytes into that value (when set) and the arguments.
// A line taken without an error holds only what its checks let through, and every text it keeps
// is a part of an argument.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "kirjoitin/options.h"
#include "program/settings.h"
#include "puhe/command_line.h"
#include "shell/command_line.h"

namespace {

using namespace vorkel;

// The cutting loop stops only after 33 pieces: 32 arguments when the first piece becomes the
// $VORKEL_LPT1 value, 33 when it does not. Input beyond that is dropped.
constexpr std::size_t kMostArguments = 32;

// Whether text lies inside one of the arguments (an empty text may lie anywhere).
bool WithinAnArgument(std::string_view text, const std::vector<std::string>& arguments) {
  // Addresses are compared, not characters, so a copy with equal text fails. The arguments must
  // therefore be the very strings that argv points into, unchanged since the parse.
  if (text.empty()) return true;
  for (const std::string& argument : arguments) {
    // The built-in <= gives no specified result for pointers into different strings;
    // std::less_equal orders them all.
    const std::less_equal<const char*> not_after;
    if (not_after(argument.data(), text.data()) &&
        not_after(text.data() + text.size(), argument.data() + argument.size())) {
      return true;
    }
  }
  return false;
}

// An option that was not given passes, so a caller cannot tell from this that a value is present.
template <typename Number>
bool Within(const std::optional<Number>& value, int lowest, int highest) {
  return !value || (*value >= lowest && *value <= highest);
}

// Only for settings stored in eight bits. A wider optional would convert silently and be narrowed
// before the test, 300 becoming 44 for example, so those go to the overload with two bounds.
bool Within(const std::optional<std::int8_t>& value, const SettingLimits& limits) {
  return Within(value, limits.lowest, limits.highest);
}

void CheckVorkel(std::span<const char* const> argv, const std::vector<std::string>& arguments) {
  const ParsedCommandLine parsed = ParseCommandLine(argv);
  const CommandLine& line = parsed.line;
  // Tested before the error is looked at, so a refused line too may keep only parts of its
  // arguments.
  for (std::string_view kept : {line.argument1, line.argument2, line.output}) {
    fuzz::Expect(WithinAnArgument(kept, arguments), "vorkel keeps parts of its arguments");
  }
  for (std::string_view file : line.check_files) {
    fuzz::Expect(WithinAnArgument(file, arguments), "vorkel keeps parts of its arguments");
  }
  if (!parsed.error.empty()) return;
  const BatchSettings& settings = line.settings;
  // The optionals are tested for presence, not value: a StatementPercent of 0 still counts as
  // given. An encoding counts only when it differs from kUtf8, and SentenceCount is left out.
  const bool batch_options = settings.ScreenWidth || settings.LeftMargin || settings.RightMargin ||
                             settings.ParagraphLength || settings.StatementPercent ||
                             !line.output.empty() || line.encoding != OutputEncoding::kUtf8;
  switch (line.action) {
    case Action::kInteractive:
      fuzz::Expect(!batch_options, "the menu takes no option of batch runs");
      fuzz::Expect(line.spelling, "the menu takes no option of the check");
      break;
    case Action::kCheck:
      fuzz::Expect(!line.check_files.empty(), "a check has a file");
      // A name of any length reaches the check, which tells one too long among the files.
      fuzz::Expect(!batch_options, "a check takes no option of batch runs");
      break;
    case Action::kBatch:
      fuzz::Expect(line.spelling, "a batch run takes no option of the check");
      fuzz::Expect(line.argument1.size() <= platform::ShortString::kCapacity,
                   "a batch run's phrase file name fits");
      fuzz::Expect(Within(settings.SentenceCount, 1, 1000000), "the sentence count is bounded");
      fuzz::Expect(Within(settings.ScreenWidth, kSettingLimits.ScreenWidth.lowest,
                          kSettingLimits.ScreenWidth.highest),
                   "the width is within its limits");
      fuzz::Expect(Within(settings.LeftMargin, kSettingLimits.LeftMargin) &&
                       Within(settings.RightMargin, kSettingLimits.RightMargin) &&
                       Within(settings.StatementPercent, kSettingLimits.StatementPercent) &&
                       Within(settings.ParagraphLength, kSettingLimits.ParagraphLength.lowest,
                              kSettingLimits.ParagraphLength.highest),
                   "every setting is within its limits");
      break;
    case Action::kLsp:
      // The server speaks on standard input and output; nothing else has a meaning for it.
      fuzz::Expect(!batch_options && line.spelling && line.check_files.empty() &&
                       line.argument1.empty() && line.trace.empty(),
                   "the language server takes no other option and no argument");
      break;
    case Action::kHelp:
    case Action::kVersion:
      break;
  }
}

void CheckPuhe(std::span<const char* const> argv, const char* lpt1) {
  const puhe::ParsedPuheLine parsed = puhe::ParsePuheLine(argv, lpt1);
  const puhe::PuheLine& line = parsed.line;
  // A refused line, or one with another action, promises nothing about its paths.
  if (!parsed.error.empty() || line.action != puhe::Action::kSpeak) return;
  fuzz::Expect(!line.fifo_path.empty(), "vorkel-puhe has a FIFO to read");
  // The path is required only when the output is kWav; other outputs pass without one.
  fuzz::Expect(line.output != puhe::Output::kWav || !line.wav_path.empty(),
               "vorkel-puhe has a file for the sound");
}

void CheckKirjoitin(std::span<const char* const> argv, const char* lpt1) {
  const kirjoitin::Options options = kirjoitin::ParseOptions(argv, lpt1);
  // Comparing the two truth values tests both directions: a refusal without a reason fails, and so
  // does a reason without a refusal.
  fuzz::Expect((options.action == kirjoitin::Options::Action::kRefuse) == !options.refusal.empty(),
               "vorkel-kirjoitin refuses with a reason, and only then");
  if (options.action != kirjoitin::Options::Action::kRun) return;
  const kirjoitin::OutputChoice& outputs = options.outputs;
  fuzz::Expect(!options.path.empty(), "vorkel-kirjoitin has a port to read");
  fuzz::Expect(
      !outputs.pdf_path.empty() || !outputs.pdf_dir.empty() || outputs.lp_queue || outputs.text,
      "vorkel-kirjoitin has an output");
  // From 10 milliseconds to one day, 86400000 milliseconds.
  fuzz::Expect(options.idle_ms >= 10 && options.idle_ms <= 86400 * 1000,
               "the idle time is bounded");
  fuzz::Expect(outputs.lp_timeout_ms >= 100 && outputs.lp_timeout_ms <= 3600 * 1000,
               "the queue's time-out is bounded");
  fuzz::Expect(options.max_pages >= 1 && options.max_pages <= 1000000,
               "the page count is within its limits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is read below and size - 1 must not wrap around, so empty input ends here.
  if (size == 0) return 0;
  const bool lpt1_set = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> pieces;
  // With <=, a last empty piece is kept: "a", NUL gives "a" and "", and an empty rest gives one
  // empty piece. So there is always a first piece to take below.
  for (std::size_t start = 0; start <= rest.size() && pieces.size() <= kMostArguments;) {
    // Without a further NUL, find returns npos, the largest value, and min turns it into the end
    // of rest.
    const std::size_t end = std::min(rest.find('\0', start), rest.size());
    pieces.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  std::string lpt1;
  if (lpt1_set) {
    lpt1 = pieces.front();
    // This must come before argv is filled, since erasing moves the remaining strings and would
    // leave earlier pointers stale.
    pieces.erase(pieces.begin());
  }
  std::vector<const char*> argv;
  // No piece holds a NUL, so each C string is its whole piece, at the address WithinAnArgument
  // compares.
  for (const std::string& piece : pieces) argv.push_back(piece.c_str());
  // Null stands for an unset variable, distinct from one set to empty text.
  const char* lpt1_value = lpt1_set ? lpt1.c_str() : nullptr;
  CheckVorkel(argv, pieces);
  CheckPuhe(argv, lpt1_value);
  // vorkel-kirjoitin's arguments start with its own name.
  std::vector<const char*> with_name{"vorkel-kirjoitin"};
  // Only pointers are copied, so pieces must stay unchanged until the last check returns.
  with_name.insert(with_name.end(), argv.begin(), argv.end());
  CheckKirjoitin(with_name, lpt1_value);
  return 0;
}

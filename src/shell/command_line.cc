/*
 * Turns the program's arguments into a CommandLine or one error text, and builds the help text
 * from the same option table. The arguments are first all taken in, setting flags and storing
 * values, and only then is the action chosen and checked against what was given, so options may
 * come in any order. The first fault ends the work, and a non-empty error marks the result as
 * unusable. Texts in the result are views, not copies, so the characters behind them must outlive
 * it.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/option_scanner.h"
#include "platform/version.h"
#include "program/settings.h"
#include "shell/error_report.h"
#include "text/convert.h"
#include "text/counted.h"
#include "text/short_string.h"

namespace vorkel {
namespace {

using platform::Quoted;

// TakeOption switches on these. An id without a case of its own there goes on to TakeSetting,
// which needs limits, so a new option that is not numeric must get a case.
enum class OptionId {
  kHelp,
  kVersion,
  kBatch,
  kCheck,
  kNoSpelling,
  kStdinName,
  kColor,
  kLsp,
  kTrace,
  kSeed,
  kOutput,
  kEncoding,
  kWidth,
  kLeftMargin,
  kRightMargin,
  kParagraph,
  kStatements,
};

// Which command an option belongs to.
enum class Use : std::uint8_t { kAny, kBatch, kCheck };

// Each option: its name, the command it belongs to, the limits of the setting it gives, and
// its line in the usage text (VALUE and the words; a setting's limits and usual value follow).
struct OptionSpec {
  // The long name, the one-letter name or 0 for none, and whether the option takes a value.
  platform::OptionName name;
  OptionId id;
  // Decides two things: which command must be present for the option to be accepted, and under
  // which heading UsageText lists it.
  Use use;
  const SettingLimits* limits;  // null but for a numeric setting
  // Empty for an option without a value; the usage line then shows the name alone.
  std::string_view value_name;
  std::string_view words;  // further lines after "\n"
};

// In the order of the usage text.
constexpr OptionSpec kOptions[] = {
    {{"help", 'h', false}, OptionId::kHelp, Use::kAny, nullptr, "", "tämä ohje"},
    {{"version", 'V', false}, OptionId::kVersion, Use::kAny, nullptr, "", "ohjelman versio"},
    {{"seed", 0, true},
     OptionId::kSeed,
     Use::kAny,
     nullptr,
     "N",
     "satunnaisluvut luvusta N alkavasta jonosta eikä\n"
     "kellosta: sama tiedosto, samat asetukset ja sama N\n"
     "antavat saman tekstin"},
    {{"batch", 0, false},
     OptionId::kBatch,
     Use::kAny,
     nullptr,
     "",
     "yksi ajo ilman päätettä: otsikko, teksti ja\n"
     "lopetus vakiotulosteeseen"},
    {{"check", 0, false},
     OptionId::kCheck,
     Use::kAny,
     nullptr,
     "",
     "lausetiedostojen tarkistus: jokainen virhe ja\n"
     "varoitus muodossa TIEDOSTO:RIVI:SARAKE: ja kunkin\n"
     "tiedoston erilaisten tekstien määrä; myös\n"
     "oikeinkirjoitus ja kielioppi (Voikko, voikko-fi)"},
    {{"no-spelling", 0, false},
     OptionId::kNoSpelling,
     Use::kCheck,
     nullptr,
     "",
     "--check ilman oikeinkirjoitusta ja kielioppia"},
    {{"stdin-name", 0, true},
     OptionId::kStdinName,
     Use::kCheck,
     nullptr,
     "NIMI",
     "--check -: vakiosyötteen lausetiedoston nimi\n"
     "löydöksissä (ja sanalistan NIMI.sanat paikka)"},
    {{"color", 0, true},
     OptionId::kColor,
     Use::kCheck,
     nullptr,
     "MILLOIN",
     "--check: värit auto (oletus: päätteelle, ellei\n"
     "NO_COLOR ole asetettu), always tai never"},
    {{"lsp", 0, false},
     OptionId::kLsp,
     Use::kAny,
     nullptr,
     "",
     "kielipalvelin editoreille (Language Server\n"
     "Protocol) vakiosyötteessä ja -tulosteessa"},
    {{"output", 0, true},
     OptionId::kOutput,
     Use::kBatch,
     nullptr,
     "TIEDOSTO",
     "teksti tiedostoon vakiotulosteen sijaan (- on\n"
     "vakiotuloste)"},
    {{"encoding", 0, true},
     OptionId::kEncoding,
     Use::kBatch,
     nullptr,
     "KOODAUS",
     "utf-8 (oletus, rivit päättyvät LF:ään) tai cp437\n"
     "(levytiedoston tavut sellaisinaan, CR LF)"},
    {{"trace", 0, true},
     OptionId::kTrace,
     Use::kBatch,
     nullptr,
     "TIEDOSTO",
     "jokaisen virkkeen moduulit tiedostoon muodossa\n"
     "LAUSETIEDOSTO:RIVI:SARAKE: T2: teksti"},
    {{"width", 0, true},
     OptionId::kWidth,
     Use::kBatch,
     &kSettingLimits.ScreenWidth,
     "N",
     "ruudunleveys"},
    {{"left-margin", 0, true},
     OptionId::kLeftMargin,
     Use::kBatch,
     &kSettingLimits.LeftMargin,
     "N",
     "vasen marginaali"},
    {{"right-margin", 0, true},
     OptionId::kRightMargin,
     Use::kBatch,
     &kSettingLimits.RightMargin,
     "N",
     "oikea marginaali"},
    {{"paragraph", 0, true},
     OptionId::kParagraph,
     Use::kBatch,
     &kSettingLimits.ParagraphLength,
     "N",
     "kappaleen pituus virkkeinä"},
    {{"statements", 0, true},
     OptionId::kStatements,
     Use::kBatch,
     &kSettingLimits.StatementPercent,
     "N",
     "toteamusten osuus prosentteina"},
};

// These bounds serve both the check of the count and the usage text, so the two cannot drift
// apart.
constexpr int kLowestSentenceCount = 1;
constexpr int kHighestSentenceCount = 1000000;  // a batch run counts slots in 32 bits

// The whole text as a decimal number, or nothing.
template <typename Number>
std::optional<Number> DecimalOf(std::string_view text) {
  // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" give nothing. "12a" stops
  // at the "a", short of the end, and gives nothing either; a number too large for the type comes
  // back as an error.
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Both bounds are included. The text is read as a long long so that the comparison comes before
// the narrowing: 3000000000 is read whole and refused, not cut to fit an int.
std::optional<int> NumberWithin(std::string_view text, int lowest, int highest) {
  const std::optional<long long> value = DecimalOf<long long>(text);
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return static_cast<int>(*value);
}

// The second text must be in lower case already, for only the first is folded, and only in A-Z:
// "UTF-8" equals "utf-8". Equal lengths are settled first, which keeps lower[n] within its text.
bool EqualIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t n = 0; n < text.size(); ++n) {
    const char c =
        text[n] >= 'A' && text[n] <= 'Z' ? static_cast<char>(text[n] - 'A' + 'a') : text[n];
    if (c != lower[n]) return false;
  }
  return true;
}

// Blanks around a number given as an argument ("6 " from a script) are no part of it.
std::string_view WithoutBlanks(std::string_view text) {
  // For " 6 " the first and the last other character are both at 1, so the length is 1 + 1 - 1 = 1
  // and "6" is left. Text of blanks alone becomes empty, which is then refused as a number.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// Neither bound may be negative: the cast to an unsigned type would turn it into a huge number in
// the message.
std::string WholeNumbers(int lowest, int highest) {
  return "kokonaisluku " + platform::GroupedNumber(static_cast<std::uint64_t>(lowest)) + "-" +
         platform::GroupedNumber(static_cast<std::uint64_t>(highest));
}

// The option's lines in the usage text: the names and VALUE, then the words from column 27.
void AppendUsageLine(const OptionSpec& option, std::string& usage) {
  constexpr std::size_t kWordsColumn = 26;  // columns before the words
  const std::size_t start = usage.size();
  // Both forms take six columns, "  -h, " or six blanks, so the long names stand under one
  // another.
  usage += option.name.short_name != 0 ? std::string("  -") + option.name.short_name + ", "
                                       : std::string(6, ' ');
  usage += "--" + std::string(option.name.long_name);
  if (!option.value_name.empty()) usage += " " + std::string(option.value_name);
  const std::size_t used = usage.size() - start;
  // "--help" has used 6 + 6 = 12 columns, so 14 blanks follow. A name that reaches the words'
  // column gets one blank, and the subtraction, which is unsigned, never goes below zero. The
  // lengths are in bytes, so names and value names must be ASCII for the columns to meet.
  usage.append(used < kWordsColumn ? kWordsColumn - used : 1, ' ');
  for (const char c : option.words) {
    usage += c;
    if (c == '\n') usage.append(kWordsColumn, ' ');
  }
  // The limits come from the table that TakeSetting checks against, so the help shows the range in
  // force, as LOWEST-HIGHEST (USUAL).
  if (option.limits != nullptr) {
    usage += " " + std::to_string(option.limits->lowest) + "-" +
             std::to_string(option.limits->highest) + " (" + std::to_string(option.limits->usual) +
             ")";
  }
  usage += '\n';
}

// Gathers one command line in its members. They are not reset between calls, so a Parser serves a
// single Parse.
class Parser {
 public:
  ParsedCommandLine Parse(std::span<const char* const> arguments);

 private:
  // Sorts the arguments into options and plain ones; false after an error.
  bool TakeArguments(std::span<const char* const> arguments);
  // Takes one option with its value (empty when it has none); false after an error.
  bool TakeOption(const OptionSpec& option, std::string_view shown, std::string_view value);
  // Handles the numeric options, the ones whose limits are not null.
  bool TakeSetting(const OptionSpec& option, std::string_view shown, std::string_view value);
  // Returns false so that a caller can store the error and stop in one statement. Fields already
  // filled in the line stay as they are.
  bool Fail(std::string error) {
    result_.error = std::move(error);
    return false;
  }
  // The two checks below need the plain arguments complete, so they run only after TakeArguments
  // has succeeded.
  bool CheckBatchArguments();
  bool CheckCheckArguments();

  ParsedCommandLine result_;
  std::vector<std::string_view> plain_;
  // The commands are kept as flags, not as an action, because several may be given and Parse ranks
  // them only at the end.
  bool help_ = false;
  bool version_ = false;
  bool batch_ = false;
  bool check_ = false;
  bool lsp_ = false;
  // Kept so that an error can name the option when its command is absent or another command was
  // chosen.
  std::string_view first_check_only_;  // as given, when one is
  std::string_view first_batch_only_;
};

// The order of the branches is the rank of the commands: help, version, --lsp, --check, --batch.
// Help thus wins over a clash, as in "--help --check --batch", but not over a fault found while
// the arguments are taken: "--help --color blue" gives the error.
ParsedCommandLine Parser::Parse(std::span<const char* const> arguments) {
  if (!TakeArguments(arguments)) return result_;
  CommandLine& line = result_.line;
  line.argument1 = !plain_.empty() ? plain_[0] : "";
  line.argument2 = plain_.size() > 1 ? plain_[1] : "";
  if (help_) {
    line.action = Action::kHelp;
  } else if (version_) {
    line.action = Action::kVersion;
  } else if (lsp_) {
    line.action = Action::kLsp;
    // The server speaks on standard input and output; nothing else has a meaning for it.
    if (check_ || batch_ || !plain_.empty() || !first_check_only_.empty() ||
        !first_batch_only_.empty()) {
      Fail("--lsp ei ota muita valitsimia eikä argumentteja");
    }
  } else if (check_) {
    line.action = Action::kCheck;
    CheckCheckArguments();
  } else if (!first_check_only_.empty()) {
    // Tested ahead of the batch branch, so "--batch --no-spelling" is refused too, not run with
    // the option ignored.
    Fail("valitsin " + Quoted(first_check_only_) + " kuuluu --check-tarkistukseen: lisää --check");
  } else if (batch_) {
    line.action = Action::kBatch;
    CheckBatchArguments();
  } else if (!first_batch_only_.empty()) {
    // Without this a run's option would be dropped silently and the interactive program opened.
    // When no branch is taken, the action keeps its initial value, kInteractive.
    Fail("valitsin " + Quoted(first_batch_only_) + " kuuluu eräajoon: lisää --batch");
  }
  return result_;
}

bool Parser::TakeArguments(std::span<const char* const> arguments) {
  platform::OptionScanner scanner(arguments, kOptions, true);
  for (platform::ScannedArgument argument; scanner.Next(argument);) {
    if (argument.kind == platform::ScannedArgument::Kind::kPlain) {
      plain_.push_back(argument.value);
    } else if (argument.kind != platform::ScannedArgument::Kind::kOption) {
      // Kinds other than plain and option are faults of the scanner, which words the message from
      // the argument.
      return Fail(platform::ScanFault(argument));
    } else if (!TakeOption(kOptions[argument.option], argument.shown, argument.value)) {
      return false;
    }
  }
  return true;
}

// A repeated option is no error: the later value replaces the earlier one, while the name kept for
// messages is the first.
bool Parser::TakeOption(const OptionSpec& option, std::string_view shown, std::string_view value) {
  if (option.use == Use::kBatch && first_batch_only_.empty()) first_batch_only_ = shown;
  if (option.use == Use::kCheck && first_check_only_.empty()) first_check_only_ = shown;
  CommandLine& line = result_.line;
  switch (option.id) {
    case OptionId::kHelp:
      help_ = true;
      return true;
    case OptionId::kVersion:
      version_ = true;
      return true;
    case OptionId::kBatch:
      batch_ = true;
      return true;
    case OptionId::kCheck:
      check_ = true;
      return true;
    case OptionId::kNoSpelling:
      line.spelling = false;
      return true;
    case OptionId::kStdinName:
      // An empty name is refused because an empty stdin_name already means that none was given.
      // The empty values of --trace and --output are refused on the same ground.
      if (value.empty()) return Fail(platform::MissingValueFault(shown));
      line.stdin_name = value;
      return true;
    case OptionId::kColor:
      if (EqualIgnoringCase(value, "auto")) {
        line.color = ColorChoice::kAuto;
      } else if (EqualIgnoringCase(value, "always")) {
        line.color = ColorChoice::kAlways;
      } else if (EqualIgnoringCase(value, "never")) {
        line.color = ColorChoice::kNever;
      } else {
        return Fail(platform::ValueFault(shown, value, "auto, always tai never"));
      }
      return true;
    case OptionId::kLsp:
      lsp_ = true;
      return true;
    case OptionId::kTrace:
      if (value.empty()) return Fail(platform::MissingValueFault(shown));
      line.trace = value;
      return true;
    case OptionId::kSeed:
      // Blanks are not removed here as they are for the numeric settings, so "5 " is refused.
      line.seed = DecimalOf<std::uint64_t>(value);
      if (line.seed) return true;
      // Digits alone can fail only by being too large: 18446744073709551616, one above the
      // highest, gets this message, while "-1" and "5x" get the one with the range.
      if (!value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos) {
        return Fail(platform::ValueFault(
            shown, value,
            "liian suuri, enintään " +
                platform::GroupedNumber(std::numeric_limits<std::uint64_t>::max())));
      }
      return Fail(platform::ValueFault(
          shown, value,
          "kokonaisluku 0-" + platform::GroupedNumber(std::numeric_limits<std::uint64_t>::max())));
    case OptionId::kOutput:
      if (value.empty()) return Fail(platform::MissingValueFault(shown));
      line.output = value;
      return true;
    case OptionId::kEncoding:
      // Both spellings are accepted, though the message names only the first.
      if (EqualIgnoringCase(value, "utf-8") || EqualIgnoringCase(value, "utf8")) {
        line.encoding = OutputEncoding::kUtf8;
      } else if (EqualIgnoringCase(value, "cp437")) {
        line.encoding = OutputEncoding::kCp437;
      } else {
        return Fail(platform::ValueFault(shown, value, "utf-8 tai cp437"));
      }
      return true;
    // The options with limits end here.
    default:
      return TakeSetting(option, shown, value);
  }
}

bool Parser::TakeSetting(const OptionSpec& option, std::string_view shown, std::string_view value) {
  // Dereferenced without a test, so an option that comes here must have limits in the table.
  const SettingLimits& limits = *option.limits;
  const std::optional<int> number =
      NumberWithin(WithoutBlanks(value), limits.lowest, limits.highest);
  if (!number) {
    return Fail(platform::ValueFault(shown, value, WholeNumbers(limits.lowest, limits.highest)));
  }
  // The members are narrow, some with 127 as their highest value. The casts keep the number only
  // because it has passed the limits, so limits that are widened must still fit the member's type.
  // A setting that was not given stays empty.
  BatchSettings& settings = result_.line.settings;
  switch (option.id) {
    case OptionId::kWidth:
      settings.ScreenWidth = static_cast<std::uint8_t>(*number);
      break;
    case OptionId::kLeftMargin:
      settings.LeftMargin = static_cast<std::int8_t>(*number);
      break;
    case OptionId::kRightMargin:
      settings.RightMargin = static_cast<std::int8_t>(*number);
      break;
    case OptionId::kParagraph:
      settings.ParagraphLength = static_cast<std::int16_t>(*number);
      break;
    // Stands for --statements. A new numeric option needs its own case above, or its number would
    // be stored as the statement percentage.
    default:
      settings.StatementPercent = static_cast<std::int8_t>(*number);
      break;
  }
  return true;
}

bool Parser::CheckBatchArguments() {
  CommandLine& line = result_.line;
  // The interactive program ignores further plain arguments; a batch run refuses them and names
  // the first one too many.
  if (plain_.size() > 2) {
    return Fail(platform::ExtraArgumentFault(plain_[2]));
  }
  if (line.argument1.size() > platform::ShortString::kCapacity) {
    return Fail(LongPhraseFileName());
  }
  // The number of arguments is tested, not the text, so an empty second argument is examined and
  // not taken as absent. With fewer than two, SentenceCount stays empty.
  if (plain_.size() == 2) {
    // The count takes the interactive program's forms: decimal, or hexadecimal after "$".
    const std::optional<std::int32_t> count =
        platform::TextToWideInteger(WithoutBlanks(line.argument2));
    // The range is tested on the value, whichever form it was written in: "$F4240" is 1000000 and
    // passes, "$F4241" does not.
    if (!count || *count < kLowestSentenceCount || *count > kHighestSentenceCount) {
      return Fail(platform::ArgumentFault(
          "virkemäärä", line.argument2, WholeNumbers(kLowestSentenceCount, kHighestSentenceCount)));
    }
    line.settings.SentenceCount = *count;
  }
  return true;
}

// The check reads files and runs nothing: a run's options have no meaning for it.
bool Parser::CheckCheckArguments() {
  if (batch_) return Fail("valitsimia --check ja --batch ei voi käyttää yhdessä");
  if (!first_batch_only_.empty()) {
    return Fail("valitsin " + Quoted(first_batch_only_) +
                " kuuluu eräajoon, ei --check-tarkistukseen");
  }
  // The check has no default phrase file, unlike the other commands that take one.
  if (plain_.empty()) return Fail("--check: lausetiedosto puuttuu");
  // The first reading uses standard input up, so a second "-" would find nothing left to check.
  if (std::count(plain_.begin(), plain_.end(), "-") > 1) {
    return Fail("--check: vakiosyöte (-) voidaan lukea vain kerran");
  }
  result_.line.check_files = plain_;  // a name too long is told among the files, the rest checked
  return true;
}

}  // namespace

// A new Parser for each call, so nothing carries over from an earlier command line.
ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments) {
  return Parser().Parse(arguments);
}

std::string_view UsageText() {
  // Built at the first call and kept for the life of the program, which is what lets the function
  // return a view of it.
  static const std::string text = [] {
    std::string usage =
        "Käyttö: vorkel [VALITSIMET] [LAUSETIEDOSTO [VIRKEMÄÄRÄ]]\n"
        "       vorkel --batch [VALITSIMET] [LAUSETIEDOSTO [VIRKEMÄÄRÄ]]\n"
        "       vorkel --check [--no-spelling] [--color MILLOIN] LAUSETIEDOSTO...\n"
        "       vorkel --check [--stdin-name NIMI] -\n"
        "       vorkel --lsp\n"
        "\n"
        "Suomenkielinen tekstigeneraattori 80 x 25 -päätteelle. Ilman valitsinta\n"
        "--batch ohjelma avaa päävalikon; LAUSETIEDOSTO on oletuksena Tarvakki.Fzk\n"
        "ja VIRKEMÄÄRÄ 6.\n"
        "\n"
        "Valitsimet:\n";
    // The table is gone through twice, first for the general options and those of --check, then
    // for those of batch runs. Within each part the order is the table's.
    for (const OptionSpec& option : kOptions) {
      if (option.use != Use::kBatch) AppendUsageLine(option, usage);
    }
    usage += "\nEräajon valitsimet:\n";
    for (const OptionSpec& option : kOptions) {
      if (option.use == Use::kBatch) AppendUsageLine(option, usage);
    }
    usage += "\nEräajon VIRKEMÄÄRÄ on " +
             WholeNumbers(kLowestSentenceCount, kHighestSentenceCount) +
             ".\nTarvakki.Fzk ja Vorkel.doc luetaan nykyisestä kansiosta; jos niitä ei siellä\n"
             "ole, käytetään asennettuja kopioita.\n"
             "Käyttöohje: man -L fi vorkel ja päävalikon ?-näppäin.\n"
             "Kirjoitin ja puhe: kirjoitinportti on ympäristömuuttujan VORKEL_LPT1 polku\n"
             "(oletus /dev/lp0); sen toisessa päässä vorkel-kirjoitin(1) tai vorkel-puhe(1).\n"
             "\n"
             "Paluuarvo: 0 onnistui; 1 eräajon lausetiedostoa ei löytynyt tai se hylättiin\n"
             "tai tekstiä ei voitu kirjoittaa; 2 virheellinen komentorivi tai ei päätettä.\n"
             "--check: 0 ei virheitä (varoituksia voi olla); 1 virheitä; 2 tiedostoa ei voitu\n"
             "lukea tai virheellinen komentorivi.\n"
             "--lsp: 0 kun editori lopetti sen shutdown- ja exit-viestein, muuten 1.\n";
    return usage;
  }();
  return text;
}

std::string_view VersionText() {
  // VORKEL_VERSION must be a string literal, for the three pieces are joined when compiled; the
  // view is thus of static text.
  return "vorkel " VORKEL_VERSION "\n";
}

}  // namespace vorkel

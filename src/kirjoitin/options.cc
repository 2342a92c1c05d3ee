/*
 * Turns the command line into an Options value, or into a refusal that carries a Finnish reason,
 * and holds the usage and version texts. The scanner splits the arguments, kOptions ties an
 * option's spelling to a Name, and Apply writes its value into the Options being built. Faults
 * travel as text: Apply returns a reason, Refuse wraps it, and ParseOptions stops at the first
 * one. The port path and the outputs are checked after the last argument, since they may stand
 * anywhere on the line.
 */
#include "kirjoitin/options.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "companion/port_reader.h"
#include "platform/option_scanner.h"
#include "platform/version.h"

namespace vorkel::kirjoitin {
namespace {

enum class Name {
  kPdf,
  kPdfDir,
  kLp,
  kLpTimeout,
  kText,
  kPaper,
  kIdle,
  kFormFeed,
  kMaxPages,
  kLog,
  kHelp,
  kVersion
};

// The scanner answers with an index into kOptions and id turns that into a case of Apply, so the
// rows may change order without touching Name.
struct Option {
  platform::OptionName name;
  Name id;
};

// The true or false tells whether the option takes a value: --pdf needs one, --text=1 is refused.
// A new row also needs a Name, a case in Apply and its lines in UsageText.
constexpr Option kOptions[] = {
    {{"pdf", 0, true}, Name::kPdf},
    {{"pdf-dir", 0, true}, Name::kPdfDir},
    {{"lp", 0, true}, Name::kLp},
    {{"lp-timeout", 0, true}, Name::kLpTimeout},
    {{"text", 0, false}, Name::kText},
    {{"paper", 0, true}, Name::kPaper},
    {{"idle", 0, true}, Name::kIdle},
    {{"ff-ends-job", 0, false}, Name::kFormFeed},
    {{"max-pages", 0, true}, Name::kMaxPages},
    {{"log", 0, true}, Name::kLog},
    {{"help", 'h', false}, Name::kHelp},
    {{"version", 'V', false}, Name::kVersion},
};

// These limits are spelled out again in the fault texts of Apply, so both change together. The
// longest idle time is 86400000 ms, which fits in an int.
constexpr double kLongestIdleSeconds = 86400;
constexpr double kLongestLpSeconds = 3600;
constexpr int kMostPages = 1000000;

// Seconds with a decimal point or, as Finns write them, a decimal comma: 0.5 and 0,5; within
// least..most.
std::optional<int> Milliseconds(std::string_view text, double least, double most) {
  // A copy, because the comma is replaced in place; from_chars reads only a decimal point,
  // whatever the locale.
  std::string number(text);
  // Only the first comma changes: 0,5,5 becomes 0.5,5, where from_chars stops at the second comma
  // and the test for the end refuses it.
  if (const std::size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  double seconds = 0;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, seconds);
  if (error != std::errc() || end != last) return std::nullopt;
  // Negated as a whole so that NaN, which from_chars can read, is refused too: its comparisons are
  // false.
  if (!(seconds >= least && seconds <= most)) return std::nullopt;
  // Rounds to the nearest millisecond: 0.0126 s gives 13, not 12.
  return static_cast<int>(std::lround(seconds * 1000));
}

// The whole text must be the number: 12x stops short of the end, while an empty text or one too
// large for an int sets error before the range is tested.
std::optional<int> PageCount(std::string_view text) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (count < 1 || count > kMostPages) return std::nullopt;
  return count;
}

// Starts from fresh Options, so nothing that earlier arguments set is left in a refusal.
Options Refuse(std::string reason) {
  Options options;
  options.action = Options::Action::kRefuse;
  options.refusal = std::move(reason);
  return options;
}

// Sets the option; returns why the value will not do, or "".
std::string Apply(Name name, std::string_view shown, std::string_view value, Options& options) {
  switch (name) {
    case Name::kPdf:
    case Name::kPdfDir:
    case Name::kLog:
      // An empty value, as in --pdf=, has to stop here: ParseOptions reads an empty pdf_path or
      // pdf_dir as an output not asked for.
      if (value.empty()) return platform::MissingValueFault(shown);
      (name == Name::kPdf      ? options.outputs.pdf_path
       : name == Name::kPdfDir ? options.outputs.pdf_dir
                               : options.log_path) = value;
      return "";
    case Name::kLp:
      // An empty name is accepted and stored: lp_queue then holds "", the default queue, which
      // differs from holding nothing.
      options.outputs.lp_queue = std::string(value);
      return "";
    case Name::kText:
      options.outputs.text = true;
      return "";
    case Name::kPaper:
      if (value == "a4")
        options.outputs.paper = kA4;
      else if (value == "letter")
        options.outputs.paper = kLetter;
      else
        return platform::ValueFault(shown, value, "a4 tai letter");
      return "";
    case Name::kIdle: {
      const std::optional<int> ms = Milliseconds(value, 0.01, kLongestIdleSeconds);
      if (!ms) return platform::ValueFault(shown, value, "sekunteja 0,01-86400");
      options.idle_ms = *ms;
      return "";
    }
    case Name::kLpTimeout: {
      const std::optional<int> ms = Milliseconds(value, 0.1, kLongestLpSeconds);
      if (!ms) return platform::ValueFault(shown, value, "sekunteja 0,1-3600");
      options.outputs.lp_timeout_ms = *ms;
      return "";
    }
    case Name::kMaxPages: {
      const std::optional<int> count = PageCount(value);
      if (!count) return platform::ValueFault(shown, value, "sivuja 1-1 000 000");
      options.max_pages = *count;
      return "";
    }
    case Name::kFormFeed:
      options.form_feed_ends_job = true;
      return "";
    case Name::kHelp:
      // Only noted here; scanning goes on, so a fault later on the line still refuses it, and of
      // --help and --version the last one counts.
      options.action = Options::Action::kHelp;
      return "";
    case Name::kVersion:
      options.action = Options::Action::kVersion;
      return "";
  }
  return "";
}

}  // namespace

Options ParseOptions(std::span<const char* const> arguments, const char* lpt1) {
  Options options;
  bool have_path = false;
  using Kind = platform::ScannedArgument::Kind;
  // The first argument is the program's name; an empty list has none to skip.
  platform::OptionScanner scanner(arguments.subspan(arguments.empty() ? 0 : 1), kOptions, false);
  for (platform::ScannedArgument argument; scanner.Next(argument);) {
    if (argument.kind == Kind::kPlain) {
      if (have_path) return Refuse(platform::ExtraArgumentFault(argument.value));
      options.path = argument.value;
      have_path = true;
      continue;
    }
    if (argument.kind != Kind::kOption) return Refuse(platform::ScanFault(argument));
    const std::string reason =
        Apply(kOptions[argument.option].id, argument.shown, argument.value, options);
    if (!reason.empty()) return Refuse(reason);
  }
  // Help and version need neither port nor output, so they leave before those checks: -V alone is
  // a full line.
  if (options.action != Options::Action::kRun) return options;
  if (!have_path) {
    // Unset and empty are the same here: no path at all. A path on the line wins, and lpt1 is then
    // not looked at.
    if (lpt1 == nullptr || *lpt1 == '\0') {
      return Refuse(std::string(platform::kPortPathMissing));
    }
    options.path = lpt1;
  }
  // Catches a path given on the line as "", which set have_path and so passed the check above.
  if (options.path.empty()) return Refuse(std::string(platform::kPortPathEmpty));
  const OutputChoice& outputs = options.outputs;
  // lp_queue is tested for being present, not for being non-empty, so --lp= alone is enough of an
  // output.
  if (outputs.pdf_path.empty() && outputs.pdf_dir.empty() && !outputs.lp_queue && !outputs.text) {
    return Refuse("tulostuskohde puuttuu: anna --pdf, --pdf-dir, --lp tai --text");
  }
  return options;
}

// The defaults in parentheses are typed by hand: 10 stands for idle_ms 10000 and 1000 for
// kDefaultMaxPages, so a changed default must be changed here too.
std::string_view UsageText() {
  return "Käyttö: vorkel-kirjoitin [VALITSIMET] [POLKU]\n"
         "\n"
         "Kirjoitin kirjoitinportin toisessa päässä: luo FIFO:n POLKU (oletuksena\n"
         "$VORKEL_LPT1), lukee Vorkelin sinne kirjoittaman tekstin ja ohjauskoodit\n"
         "ja tulostaa jokaisen työn sivut.\n"
         "\n"
         "Tulostuskohteet (ainakin yksi):\n"
         "      --pdf TIEDOSTO    viimeisin työ PDF-tiedostoon\n"
         "      --pdf-dir KANSIO  jokainen työ omaan numeroituun PDF-tiedostoon\n"
         "      --lp JONO         jokainen työ CUPS-jonoon; tyhjä JONO (--lp=) on\n"
         "                        oletusjono; palvelin CUPS_SERVER-muuttujasta\n"
         "      --lp-timeout SEKUNTIA\n"
         "                        kauanko CUPS-palvelimen vastausta odotetaan (30)\n"
         "      --text            sivut tekstinä vakiotulosteeseen, kirjasimen muutokset\n"
         "                        kirjoitinohjauksen sanoin: [korostettu], [perus]\n"
         "\n"
         "Muut valitsimet:\n"
         "      --paper KOKO      a4 (oletus) tai letter\n"
         "      --idle SEKUNTIA   työ päättyy, kun portti on ollut näin kauan hiljaa\n"
         "                        (10; myös desimaaliluku, 0,5 tai 0.5)\n"
         "      --ff-ends-job     myös sivunvaihto (FF) päättää työn\n"
         "      --max-pages SIVUJA\n"
         "                        työ päättyy tähän sivumäärään, loput seuraavaan\n"
         "                        työhön (1000)\n"
         "      --log TIEDOSTO    töiden tulokset, äänimerkit ja virheet tiedostoon\n"
         "                        (- on virhetuloste)\n"
         "  -h, --help            tämä ohje\n"
         "  -V, --version         ohjelman versio\n"
         "\n"
         "Työ päättyy myös, kun Vorkel sulkee portin tai kun painetaan Ctrl-C; toinen\n"
         "Ctrl-C hylkää työt, joita ei ole vielä lähetetty CUPS:iin. Porttia voi lukea\n"
         "vain yksi ohjelma kerrallaan: toinen samaa POLKUa lukeva ohjelma saisi osan\n"
         "tavuista, joten se ei käynnisty.\n"
         "Ohje: man -L fi vorkel-kirjoitin.\n"
         "\n"
         "Paluuarvo: 0 onnistui; 1 lukeminen tai jokin työ epäonnistui;\n"
         "2 virheellinen komentorivi tai POLKU.\n";
}

std::string_view VersionText() {
  // The literals are joined at compile time, so VORKEL_VERSION has to be a string literal itself.
  return "vorkel-kirjoitin " VORKEL_VERSION "\n";
}

}  // namespace vorkel::kirjoitin

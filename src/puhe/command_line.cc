/*
 * Turns the speech companion's arguments into a PuheLine, or into an error text beside the line as
 * far as it was filled. ParsePuheLine takes options as the scanner yields them, through
 * TakeOption, and collects the plain arguments; the path is settled only after the last argument,
 * and only when the action is to speak. The usage and version texts are fixed strings.
 */
#include "puhe/command_line.h"

#include <optional>
#include <vector>

#include "companion/port_reader.h"
#include "platform/option_scanner.h"
#include "platform/version.h"

namespace vorkel::puhe {
namespace {

enum class OptionId { kHelp, kVersion, kText, kWav, kLog };

struct Option {
  platform::OptionName name;
  OptionId id;
};

// The scanner reports an option by its index in this table, so rows may be reordered freely; the
// id, not the position, selects what is done. A letter of 0 means the option has no short form,
// and the last flag tells whether it takes a value.
constexpr Option kOptions[] = {
    {{"help", 'h', false}, OptionId::kHelp}, {{"version", 'V', false}, OptionId::kVersion},
    {{"text", 0, false}, OptionId::kText},   {{"wav", 0, true}, OptionId::kWav},
    {{"log", 0, true}, OptionId::kLog},
};

// Takes one option; an error, or nothing.
std::optional<std::string> TakeOption(const Option& option, std::string_view shown,
                                      std::string_view value, PuheLine& line) {
  const OptionId id = option.id;
  switch (id) {
    case OptionId::kHelp:
      line.action = Action::kHelp;
      break;
    case OptionId::kVersion:
      // Help wins over version in either order: "-V -h" and "-h -V" both end as kHelp.
      if (line.action != Action::kHelp) line.action = Action::kVersion;
      break;
    case OptionId::kText:
    case OptionId::kWav:
      // The output leaves kSpeech at the first of these options, so any second one is refused,
      // even a repeated --text.
      if (line.output != Output::kSpeech) {
        return std::string("valitse yksi: --text tai --wav");
      }
      line.output = id == OptionId::kText ? Output::kText : Output::kWav;
      line.wav_path = value;
      break;
    case OptionId::kLog:
      line.log_path = value;
      break;
  }
  // Tested after the switch, so --text followed by a --wav with an empty value reports the
  // conflict, not the missing value.
  if (option.name.takes_value && value.empty()) {
    return platform::MissingValueFault(shown);
  }
  return std::nullopt;
}

}  // namespace

ParsedPuheLine ParsePuheLine(std::span<const char* const> arguments, const char* lpt1) {
  ParsedPuheLine parsed;
  PuheLine& line = parsed.line;
  std::vector<std::string_view> plain;
  platform::OptionScanner scanner(arguments, kOptions, false);
  for (platform::ScannedArgument argument; scanner.Next(argument);) {
    if (argument.kind == platform::ScannedArgument::Kind::kPlain) {
      plain.push_back(argument.value);
      continue;
    }
    if (argument.kind != platform::ScannedArgument::Kind::kOption) {
      // The first fault ends the parse, even when --help came before it.
      return {line, platform::ScanFault(argument)};
    }
    const Option& option = kOptions[argument.option];
    if (auto error = TakeOption(option, argument.shown, argument.value, line)) {
      return {line, *error};
    }
  }
  // Help and version need no port, so neither a missing path nor extra plain arguments count as
  // errors with them.
  if (line.action != Action::kSpeak) return parsed;
  if (plain.size() > 1) return {line, platform::ExtraArgumentFault(plain[1])};
  if (!plain.empty()) {
    // A path on the command line hides lpt1 even when it is empty: "" is then reported as an empty
    // path, whereas an empty lpt1 with no argument is reported as a missing one.
    line.fifo_path = plain[0];
  } else if (lpt1 != nullptr) {
    line.fifo_path = lpt1;
  }
  if (line.fifo_path.empty()) {
    return {line,
            std::string(plain.empty() ? platform::kPortPathMissing : platform::kPortPathEmpty)};
  }
  return parsed;
}

std::string_view PuheUsage() {
  return "Käyttö: vorkel-puhe [VALITSIMET] [POLKU]\n"
         "\n"
         "Puhesyntetisaattori kirjoitinportin toisessa päässä. Lukee äännekoodit, jotka\n"
         "Vorkel lähettää syntetisaattorille, FIFO:sta POLKU (oletuksena $VORKEL_LPT1)\n"
         "ja puhuu jokaisen otsikon, moduulin ja lopetuksen espeak-ng:llä. FIFO\n"
         "luodaan, jos polussa ei ole mitään, ja se jää paikalleen lopussa.\n"
         "\n"
         "Valitsimet:\n"
         "  -h, --help            tämä ohje\n"
         "  -V, --version         ohjelman versio\n"
         "      --text            tekstit vakiotulosteeseen riveittäin puhumatta\n"
         "      --wav TIEDOSTO    ääni WAV-tiedostoon puhumatta\n"
         "      --log TIEDOSTO    espeak-ng:n viestit tiedostoon (muuten ne hylätään)\n"
         "\n"
         "Ctrl-C lopettaa lukemisen; jonossa olevat tekstit puhutaan loppuun (enintään\n"
         "10 s). Toinen Ctrl-C lopettaa heti.\n"
         "\n"
         "Ohje: man -L fi vorkel-puhe.\n"
         "\n"
         "Paluuarvo: 0 onnistui; 1 lukeminen tai puhe epäonnistui; 2 virheellinen\n"
         "komentorivi tai POLKU ei kelpaa.\n";
}

std::string_view PuheVersion() {
  // The macro must be a string literal, as it is joined to its neighbours at compile time; the
  // view therefore stays valid for the whole run.
  return "vorkel-puhe " VORKEL_VERSION "\n";
}

}  // namespace vorkel::puhe

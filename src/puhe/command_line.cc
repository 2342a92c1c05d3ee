#include "puhe/command_line.h"

#include <optional>
#include <vector>

namespace vorkel::puhe {
namespace {

enum class OptionId { kHelp, kVersion, kText, kWav, kLog };

struct OptionSpec {
  OptionId id;
  std::string_view long_name;
  char short_name;  // 0: none
  bool takes_value;
};

constexpr OptionSpec kOptions[] = {
    {OptionId::kHelp, "help", 'h', false}, {OptionId::kVersion, "version", 'V', false},
    {OptionId::kText, "text", 0, false},   {OptionId::kWav, "wav", 0, true},
    {OptionId::kLog, "log", 0, true},
};

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

const OptionSpec* FindOption(std::string_view argument, std::string_view& value, bool& attached) {
  if (argument.starts_with("--")) {
    std::string_view name = argument.substr(2);
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1), attached = true;
      name = name.substr(0, equals);
    }
    for (const OptionSpec& option : kOptions) {
      if (option.long_name == name) return &option;
    }
    return nullptr;
  }
  for (const OptionSpec& option : kOptions) {
    if (option.short_name != 0 && argument.size() == 2 && argument[1] == option.short_name) {
      return &option;
    }
  }
  return nullptr;
}

// Takes one option; an error, or nothing.
std::optional<std::string> TakeOption(const OptionSpec& option, std::string_view shown,
                                      std::string_view value, PuheLine& line) {
  switch (option.id) {
    case OptionId::kHelp:
      line.action = Action::kHelp;
      break;
    case OptionId::kVersion:
      if (line.action != Action::kHelp) line.action = Action::kVersion;
      break;
    case OptionId::kText:
    case OptionId::kWav:
      if (line.output != Output::kSpeech) {
        return std::string("valitse yksi: --text tai --wav");
      }
      line.output = option.id == OptionId::kText ? Output::kText : Output::kWav;
      line.wav_path = value;
      break;
    case OptionId::kLog:
      line.log_path = value;
      break;
  }
  if (option.takes_value && value.empty()) return std::string(shown) + ": tiedoston nimi puuttuu";
  return std::nullopt;
}

}  // namespace

ParsedPuheLine ParsePuheLine(std::span<const char* const> arguments, const char* lpt1) {
  ParsedPuheLine parsed;
  PuheLine& line = parsed.line;
  std::vector<std::string_view> plain;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options_ended || argument == "-" || !argument.starts_with("-")) {
      plain.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    std::string_view value;
    bool attached = false;
    const OptionSpec* option = FindOption(argument, value, attached);
    const std::string_view shown = argument.substr(0, argument.find('='));
    if (option == nullptr) return {line, "tuntematon valitsin " + Quoted(shown)};
    if (!option->takes_value && attached) {
      return {line, "valitsin " + Quoted(shown) + " ei ota arvoa"};
    }
    if (option->takes_value && !attached) {
      if (i + 1 == arguments.size())
        return {line, "valitsin " + Quoted(shown) + " tarvitsee arvon"};
      value = arguments[++i];
    }
    if (auto error = TakeOption(*option, shown, value, line)) return {line, *error};
  }
  if (line.action != Action::kSpeak) return parsed;
  if (plain.size() > 1) return {line, "vain yksi POLKU, ylimääräinen " + Quoted(plain[1])};
  if (!plain.empty()) {
    line.fifo_path = plain[0];
  } else if (lpt1 != nullptr) {
    line.fifo_path = lpt1;
  }
  if (line.fifo_path.empty()) {
    return {line, plain.empty() ? "POLKU puuttuu: anna FIFOn polku tai aseta VORKEL_LPT1"
                                : "POLKU on tyhjä"};
  }
  return parsed;
}

std::string_view PuheUsage() {
  return "Käyttö: vorkel-puhe [VALITSIMET] [POLKU]\n"
         "\n"
         "Puhesyntetisaattori kirjoitinportin päässä. Lukee FIFOsta POLKU (oletuksena\n"
         "$VORKEL_LPT1) foneemikoodit, jotka Vorkel lähettää syntetisaattorille, ja puhuu\n"
         "jokaisen otsikon, lauseen ja lopetuksen espeak-ng:llä. FIFO luodaan, jos\n"
         "polussa ei ole mitään, ja se jää paikalleen lopussa.\n"
         "\n"
         "Valitsimet:\n"
         "  -h, --help            tämä ohje\n"
         "  -V, --version         ohjelman versio\n"
         "      --text            tekstit vakiotulosteeseen riveittäin puhumatta\n"
         "      --wav TIEDOSTO    ääni WAV-tiedostoon puhumatta\n"
         "      --log TIEDOSTO    espeak-ng:n viestit tiedostoon (muuten ne hylätään)\n"
         "\n"
         "Ctrl-C lopettaa lukemisen ja puhuu jonossa olevat tekstit (enintään 10 s);\n"
         "toinen Ctrl-C lopettaa heti.\n"
         "\n"
         "Paluuarvo: 0 onnistui; 1 lukeminen tai ääni epäonnistui; 2 virheellinen\n"
         "komentorivi tai POLKU ei kelpaa.\n";
}

std::string_view PuheVersion() {
  return "vorkel-puhe " VORKEL_VERSION "\n";
}

}  // namespace vorkel::puhe

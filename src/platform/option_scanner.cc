/*
 * Hands out a command line one argument at a time and builds the Finnish texts for its faults.
 * Next moves next_ forward only, looks names up in the caller's table through NameOf, and may take
 * the following word as an option's value. A fault is reported in argument.kind and does not stop
 * the scan: the caller can word it with ScanFault and call Next again.
 */
#include "platform/option_scanner.h"

namespace vorkel::platform {

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

bool OptionScanner::Next(ScannedArgument& argument) {
  using Kind = ScannedArgument::Kind;
  for (;;) {
    if (next_ == arguments_.size()) return false;
    const std::string_view word = arguments_[next_++];
    argument = {Kind::kPlain, 0, {}, word};
    // Once "--" has been seen, a word like "--help" comes back plain, and so does a second "--",
    // because options_ended_ is tested before anything else.
    if (options_ended_ || word == "-" || !word.starts_with("-")) return true;
    if (word == "--") {
      options_ended_ = true;
      continue;
    }
    const bool long_form = word.starts_with("--");
    // Only a long form is split: "--seed=6" is shown as "--seed" with the value "6". When there is
    // no "=", npos makes substr keep the whole word.
    const std::size_t equals = long_form ? word.find('=') : std::string_view::npos;
    argument.shown = word.substr(0, equals);
    argument.value = {};
    const std::string_view name = argument.shown.substr(long_form ? 2 : 1);
    bool found = false;
    for (std::size_t n = 0; n < option_count_ && !found; ++n) {
      const OptionName& option = NameOf(n);
      found = long_form
                  ? option.long_name == name
                  : option.short_name != 0 && name.size() == 1 && name[0] == option.short_name;
      if (found) argument.option = n;
    }
    if (!found) {
      // With this setting "-3" can pass as a number; value was cleared above, so the argument is
      // built afresh.
      if (!long_form && short_unknown_is_plain_) {
        argument = {Kind::kPlain, 0, {}, word};
        return true;
      }
      argument.kind = Kind::kUnknown;
      return true;
    }
    const bool takes_value = NameOf(argument.option).takes_value;
    argument.kind = Kind::kOption;
    if (equals != std::string_view::npos) {
      argument.value = word.substr(equals + 1);
      if (!takes_value) argument.kind = Kind::kValueNotTaken;
    } else if (takes_value) {
      if (next_ == arguments_.size()) {
        argument.kind = Kind::kValueMissing;
      } else {
        // The next word is the value whatever it looks like: "--seed --help" gives "--help".
        argument.value = arguments_[next_++];
      }
    }
    return true;
  }
}

std::string ScanFault(const ScannedArgument& argument) {
  switch (argument.kind) {
    case ScannedArgument::Kind::kUnknown:
      return "tuntematon valitsin " + Quoted(argument.shown);
    case ScannedArgument::Kind::kValueNotTaken:
      return "valitsin " + Quoted(argument.shown) + " ei ota arvoa";
    case ScannedArgument::Kind::kValueMissing:
      return MissingValueFault(argument.shown);
    default:
      return "";
  }
}

std::string MissingValueFault(std::string_view shown) {
  return "valitsin " + Quoted(shown) + " tarvitsee arvon";
}

std::string ValueFault(std::string_view shown, std::string_view value, std::string_view accepted) {
  return ArgumentFault("valitsimen " + Quoted(shown) + " arvo", value, accepted);
}

std::string ArgumentFault(std::string_view what, std::string_view value,
                          std::string_view accepted) {
  return std::string(what) + " " + Quoted(value) + " ei kelpaa: " + std::string(accepted);
}

std::string ExtraArgumentFault(std::string_view argument) {
  return "ylimääräinen argumentti " + Quoted(argument);
}

}  // namespace vorkel::platform

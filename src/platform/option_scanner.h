#pragma once
// The command line in its usual form, shared by the three programs: "--name value",
// "--name=value", "-h"; "--" ends the options and a lone "-" is a plain argument. Each program
// keeps one table of its options, each entry holding the option's name (its member `name`) beside
// what the option means to that program.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vorkel::platform {

struct OptionName {
  std::string_view long_name;  // without "--"
  char short_name;             // 0 when there is none
  bool takes_value;
};

struct ScannedArgument {
  enum class Kind { kPlain, kOption, kUnknown, kValueNotTaken, kValueMissing };
  Kind kind = Kind::kPlain;
  std::size_t option = 0;  // the table's entry, for an option and its two faults
  std::string_view shown;  // the option as written, without "=value"
  std::string_view value;  // the option's value, or the plain argument
};

class OptionScanner {
 public:
  // An unknown "-x" is a plain argument when short_unknown_is_plain, else a fault.
  template <typename Option, std::size_t kCount>
  OptionScanner(std::span<const char* const> arguments, const Option (&options)[kCount],
                bool short_unknown_is_plain)
      : arguments_(arguments),
        options_(options),
        option_count_(kCount),
        name_of_([](const void* table, std::size_t n) -> const OptionName& {
          return static_cast<const Option*>(table)[n].name;
        }),
        short_unknown_is_plain_(short_unknown_is_plain) {}
  // The next argument; false after the last.
  bool Next(ScannedArgument& argument);

 private:
  // The table's entry n, seen as its name.
  const OptionName& NameOf(std::size_t n) const { return name_of_(options_, n); }

  std::span<const char* const> arguments_;
  const void* options_;
  std::size_t option_count_;
  const OptionName& (*name_of_)(const void* table, std::size_t n);
  bool short_unknown_is_plain_;
  std::size_t next_ = 0;
  bool options_ended_ = false;
};

// The text in single quotes, as the programs' messages show what was given.
std::string Quoted(std::string_view text);

// A fault's usual Finnish words: "tuntematon valitsin '--x'", "valitsin '--x' ei ota arvoa",
// "valitsin '--x' tarvitsee arvon".
std::string ScanFault(const ScannedArgument& argument);

// The other faults of a command line, in the same words in every program.
// "valitsin '--x' tarvitsee arvon", for an empty value where one is needed.
std::string MissingValueFault(std::string_view shown);
// "valitsimen '--x' arvo 'v' ei kelpaa: ACCEPTED", accepted saying what will do.
std::string ValueFault(std::string_view shown, std::string_view value, std::string_view accepted);
// "WHAT 'v' ei kelpaa: ACCEPTED", for a plain argument such as the sentence count.
std::string ArgumentFault(std::string_view what, std::string_view value, std::string_view accepted);
// "ylimääräinen argumentti 'x'".
std::string ExtraArgumentFault(std::string_view argument);

}  // namespace vorkel::platform

#include "text/counted.h"

namespace vorkel::platform {
namespace {

// The elative's vowel after each last digit as it is said: nollasta, yhdestä, kahdesta, ...
constexpr std::string_view kDigitElative[] = {"sta", "stä", "sta", "sta", "stä",
                                              "stä", "sta", "stä", "sta", "stä"};

}  // namespace

std::string GroupedNumber(std::uint64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 5) return digits;
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::string Counted(long long count, std::string_view one, std::string_view other) {
  const std::string number = count < 0 ? "-" + GroupedNumber(0 - static_cast<std::uint64_t>(count))
                                       : GroupedNumber(static_cast<std::uint64_t>(count));
  return number + " " + std::string(count == 1 ? one : other);
}

std::string CountElative(std::uint64_t count) {
  // The last word said decides: the ones (also in 11..19, "yhdestätoista"), else kymmenestä,
  // else sadasta, tuhannesta, miljoonasta.
  std::string_view ending = "sta";
  if (count % 10 != 0 || count == 0) {
    ending = kDigitElative[count % 10];
  } else if (count % 100 != 0) {
    ending = "stä";
  }
  return GroupedNumber(count) + ":" + std::string(ending);
}

}  // namespace vorkel::platform

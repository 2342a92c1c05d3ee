#include "platform/convert.h"

namespace vorkel::platform {
namespace {

// The value of a digit in the given base, or -1.
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<std::int16_t> TextToInteger(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size() && text[position] == ' ') ++position;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position++] == '-';
  }
  int base = 10;
  if (position < text.size() && text[position] == '$') {
    base = 16;
    ++position;
  }
  if (position == text.size()) return std::nullopt;
  // Kept modulo 2^16 all along, so a long run of digits wraps instead of overflowing.
  std::uint16_t value = 0;
  for (; position < text.size(); ++position) {
    const int digit = DigitValue(text[position], base);
    if (digit < 0) return std::nullopt;
    value = static_cast<std::uint16_t>(value * base + digit);
  }
  if (negative) value = static_cast<std::uint16_t>(0u - value);
  return static_cast<std::int16_t>(value);
}

}  // namespace vorkel::platform

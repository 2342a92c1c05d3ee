#include "text/convert.h"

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

struct Converted {
  std::uint32_t low_bits;  // the value modulo 2^32, its sign applied
  bool beyond_32_bits;     // the magnitude did not fit in 31 bits and a sign
};

std::optional<Converted> Convert(std::string_view text) {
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
  // Kept modulo 2^32 all along, so a long run of digits wraps instead of overflowing.
  std::uint32_t value = 0;
  std::uint64_t magnitude = 0;
  for (; position < text.size(); ++position) {
    const int digit = DigitValue(text[position], base);
    if (digit < 0) return std::nullopt;
    value = value * base + static_cast<std::uint32_t>(digit);
    if (magnitude <= 0xFFFFFFFFu) magnitude = magnitude * base + digit;
  }
  const std::uint64_t largest = negative ? 0x80000000u : 0x7FFFFFFFu;
  return Converted{negative ? 0u - value : value, magnitude > largest};
}

}  // namespace

std::optional<std::int16_t> TextToInteger(std::string_view text) {
  const std::optional<Converted> converted = Convert(text);
  if (!converted) return std::nullopt;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(converted->low_bits));
}

std::optional<std::int32_t> TextToWideInteger(std::string_view text) {
  const std::optional<Converted> converted = Convert(text);
  if (!converted || converted->beyond_32_bits) return std::nullopt;
  return static_cast<std::int32_t>(converted->low_bits);
}

}  // namespace vorkel::platform

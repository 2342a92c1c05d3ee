#pragma once
// The escape grammar of a printer of the menu's class: each letter after ESC, how many parameter
// bytes follow it, what comes after those, and what it does to the type. The menu's own sequences
// change the type; vorkel-kirjoitin reads the rest whole and skips them, so their bytes never
// print.
#include <array>
#include <cstdint>
#include <optional>

namespace vorkel::port {

enum class EscapeAction : std::uint8_t {
  kSkip,
  kItalicOn,
  kItalicOff,
  kBoldOn,
  kBoldOff,
  kDoubleStrikeOn,
  kDoubleStrikeOff,
  kScript,  // n: 0 superscript, 1 subscript
  kScriptOff,
  kPitchOrQuality,  // n: 1 pica, 2 elite, 3 condensed, 4 near-letter quality
  kLineSpacing,     // n/72 inch
  kEighthInch,      // 9/72
  kSevenSeventyTwo,
  kSixthInch,  // 12/72
  kPica,
  kElite,
  kReset,  // the power-on state
};

// What follows the parameters: nothing, data bytes counted by the two parameters (low, high),
// columns of graphics (mode, low, high: one byte a column, three in the 24-pin modes), or bytes
// up to a 00h (tab stops).
enum class EscapeTail : std::uint8_t { kNone, kCounted, kColumns, kUntilNul };

struct EscapeCode {
  char letter;
  std::uint8_t parameters;
  EscapeAction action;
  EscapeTail tail = EscapeTail::kNone;
};

inline constexpr std::array<EscapeCode, 52> kEscapeCodes = {{
    {'4', 0, EscapeAction::kItalicOn},
    {'5', 0, EscapeAction::kItalicOff},
    {'E', 0, EscapeAction::kBoldOn},
    {'F', 0, EscapeAction::kBoldOff},
    {'G', 0, EscapeAction::kDoubleStrikeOn},
    {'H', 0, EscapeAction::kDoubleStrikeOff},
    {'S', 1, EscapeAction::kScript},
    {'T', 0, EscapeAction::kScriptOff},
    {'B', 1, EscapeAction::kPitchOrQuality},
    {'A', 1, EscapeAction::kLineSpacing},
    {'0', 0, EscapeAction::kEighthInch},
    {'1', 0, EscapeAction::kSevenSeventyTwo},
    {'2', 0, EscapeAction::kSixthInch},
    {'P', 0, EscapeAction::kPica},
    {'M', 0, EscapeAction::kElite},
    {'@', 0, EscapeAction::kReset},
    // Known, read whole, not done here: widths, underline, margins, feeds, character sets.
    {'6', 0, EscapeAction::kSkip},
    {'7', 0, EscapeAction::kSkip},
    {'8', 0, EscapeAction::kSkip},
    {'9', 0, EscapeAction::kSkip},
    {'<', 0, EscapeAction::kSkip},
    {'=', 0, EscapeAction::kSkip},
    {'>', 0, EscapeAction::kSkip},
    {'#', 0, EscapeAction::kSkip},
    {'O', 0, EscapeAction::kSkip},
    {'g', 0, EscapeAction::kSkip},
    {'3', 1, EscapeAction::kSkip},
    {'!', 1, EscapeAction::kSkip},
    {'-', 1, EscapeAction::kSkip},
    {'C', 1, EscapeAction::kSkip},
    {'J', 1, EscapeAction::kSkip},
    {'N', 1, EscapeAction::kSkip},
    {'Q', 1, EscapeAction::kSkip},
    {'R', 1, EscapeAction::kSkip},
    {'U', 1, EscapeAction::kSkip},
    {'W', 1, EscapeAction::kSkip},
    {'a', 1, EscapeAction::kSkip},
    {'j', 1, EscapeAction::kSkip},
    {'k', 1, EscapeAction::kSkip},
    {'l', 1, EscapeAction::kSkip},
    {'p', 1, EscapeAction::kSkip},
    {'q', 1, EscapeAction::kSkip},
    {'t', 1, EscapeAction::kSkip},
    {'w', 1, EscapeAction::kSkip},
    {'x', 1, EscapeAction::kSkip},
    {'$', 2, EscapeAction::kSkip},
    {'\\', 2, EscapeAction::kSkip},
    {'K', 2, EscapeAction::kSkip, EscapeTail::kCounted},
    {'L', 2, EscapeAction::kSkip, EscapeTail::kCounted},
    {'Y', 2, EscapeAction::kSkip, EscapeTail::kCounted},
    {'*', 3, EscapeAction::kSkip, EscapeTail::kColumns},
    {'D', 0, EscapeAction::kSkip, EscapeTail::kUntilNul},
}};

constexpr std::optional<EscapeCode> FindEscapeCode(unsigned char letter) {
  for (const EscapeCode& code : kEscapeCodes) {
    if (static_cast<unsigned char>(code.letter) == letter) return code;
  }
  return std::nullopt;
}

}  // namespace vorkel::port

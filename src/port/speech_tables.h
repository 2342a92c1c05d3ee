#pragma once
// The speech synthesizer's codes: one 6-bit phoneme code per letter, a code string per digit that
// speaks its name, and the fixed codes and pauses. The speech driver sends them; vorkel-puhe
// decodes with the same tables.
#include <array>
#include <cstdint>
#include <string_view>

namespace vorkel::port {

// Index 0..25 are 'A'..'Z', 26 is 5Bh (Ä) and 27 is 5Ch (Ö).
inline constexpr std::array<std::uint8_t, 28> LetterPhoneme = {
    0x18, 0x3F, 0x32, 0x36, 0x0C, 0x28, 0x3D, 0x1B, 0x13, 0x31, 0x2A, 0x2D, 0x10, 0x0B,
    0x1E, 0x09, 0x2A, 0x33, 0x37, 0x11, 0x1F, 0x23, 0x2E, 0x0F, 0x31, 0x2B, 0x1A, 0x15};

using namespace std::string_view_literals;
inline constexpr std::array<std::string_view, 10> DigitWord = {
    "\x00\x0B\x1E\x2D\x2D\x18"sv,
    "\x31\x2A\x37"sv,
    "\x2A\x18\x2A\x37"sv,
    "\x2A\x1E\x2D\x10\x0C"sv,
    "\x0B\x0C\x2D\x31\x1A"sv,
    "\x23\x13\x01\x37"sv,
    "\x2A\x1F\x00\x37"sv,
    "\x37\x14\x11\x00\x37\x0C\x10\x1A\x0B"sv,
    "\x2A\x18\x1B\x0C\x2A\x37\x18\x0B"sv,
    "\x31\x1B\x0C\x2A\x37\x1A\x0B"sv,
};

inline constexpr char PauseCode = 0x04;  // a blank or a full stop
inline constexpr char kDoubledRCode = 0x34;
inline constexpr std::string_view kDoubledKCodes = "\x2A\x00"sv;
inline constexpr char EndCode = 0x00;                      // after every text
inline constexpr unsigned char kHighestSpeechCode = 0x3F;  // the codes are 6-bit
inline constexpr int kCharacterPauseMs = 92;
inline constexpr int kLongLetterPauseMs = 180;

}  // namespace vorkel::port

#pragma once
// The bytes the synthesizer driver sends, gathered from its own tables: a run of them ended by
// 00h is the synthesizer's, not the printer's.
#include <array>

#include "devices/printer_codes.h"
#include "devices/speech_tables.h"

namespace vorkel::kirjoitin {

constexpr std::array<bool, 256> MakeSpeechBytes() {
  std::array<bool, 256> bytes{};
  for (std::uint8_t code : LetterPhoneme) bytes[code] = true;
  for (std::string_view word : DigitWord) {
    for (char code : word) bytes[static_cast<unsigned char>(code)] = true;
  }
  for (char code : DoubledKCodes) bytes[static_cast<unsigned char>(code)] = true;
  bytes[static_cast<unsigned char>(PauseCode)] = true;
  bytes[static_cast<unsigned char>(DoubledRCode)] = true;
  bytes[static_cast<unsigned char>(EndCode)] = true;
  return bytes;
}
inline constexpr std::array<bool, 256> kSpeechBytes = MakeSpeechBytes();

// The letters of the menu's escape sequences: one that is a speech code too (ESC '4', as H and
// the doubled R) is still the printer's when an ESC stands right before it.
constexpr std::array<bool, 256> MakeMenuLetters() {
  std::array<bool, 256> letters{};
  for (const PrinterControl& control : kPrinterControls) {
    if (control.bytes.size() >= 2 && control.bytes[0] == kEsc) {
      letters[static_cast<unsigned char>(control.bytes[1])] = true;
    }
  }
  return letters;
}
inline constexpr std::array<bool, 256> kMenuLetters = MakeMenuLetters();

static_assert(kSpeechBytes[0x1B] && kSpeechBytes[0x34] && !kSpeechBytes[0x20]);
static_assert(kMenuLetters['4'] && kMenuLetters['B'] && !kMenuLetters['x']);

}  // namespace vorkel::kirjoitin

/*
 * Answers two questions about a byte on the shared port from two 256-entry tables: does speech use
 * it, and how long is the menu sequence it begins after ESC. Both tables are built at compile time
 * from the sending tables, so a changed code or menu item is carried over by rebuilding, and a
 * lookup is a single index.
 */
#include "port/traffic.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "port/escape_codes.h"
#include "port/printer_codes.h"
#include "port/speech_tables.h"
#include "text/cp437.h"

namespace vorkel::port {
namespace {

constexpr std::array<bool, 256> MakeSpeechBytes() {
  std::array<bool, 256> bytes{};
  for (std::uint8_t code : LetterPhoneme) bytes[code] = true;
  for (std::string_view word : DigitWord) {
    for (char code : word) bytes[static_cast<unsigned char>(code)] = true;
  }
  for (char code : kDoubledKCodes) bytes[static_cast<unsigned char>(code)] = true;
  bytes[static_cast<unsigned char>(PauseCode)] = true;
  bytes[static_cast<unsigned char>(kDoubledRCode)] = true;
  bytes[static_cast<unsigned char>(EndCode)] = true;
  return bytes;
}
constexpr std::array<bool, 256> kSpeechBytes = MakeSpeechBytes();

// Each menu item's bytes read as the grammar's sequences: the length of every sequence whose
// letter an item sends, 0 for the others. False in `whole` when an item's bytes do not read so.
struct MenuEscapes {
  std::array<std::uint8_t, 256> length{};
  bool whole = true;
};
constexpr MenuEscapes MakeMenuEscapes() {
  MenuEscapes escapes;
  for (const PrinterControl& control : kPrinterControls) {
    std::string_view rest = control.bytes;
    // The bell item is a lone byte without ESC; read as a sequence it would clear whole.
    if (rest.size() == 1 && rest[0] == platform::kBell) continue;
    while (!rest.empty()) {
      // The size is tested first, so a lone ESC at the end never reads rest[1].
      const std::optional<EscapeCode> code =
          rest.size() >= 2 && rest[0] == kEsc ? FindEscapeCode(rest[1]) : std::nullopt;
      const std::size_t length = code ? 2 + code->parameters : 0;
      // A tail's length depends on the data sent, so only sequences of fixed length can be tabled.
      if (!code || code->tail != EscapeTail::kNone || length > rest.size()) {
        escapes.whole = false;
        break;
      }
      escapes.length[static_cast<unsigned char>(rest[1])] = static_cast<std::uint8_t>(length);
      // Petiittiteksti takes three passes of 3 bytes, entering 3 for 'S', 'A' and 'B'.
      rest.remove_prefix(length);
    }
  }
  return escapes;
}
constexpr MenuEscapes kMenuEscapes = MakeMenuEscapes();

static_assert(kMenuEscapes.whole, "a printer menu item sends a sequence the grammar lacks");
static_assert(kSpeechBytes[0x1B] && kSpeechBytes[0x34] && !kSpeechBytes[0x20]);
static_assert(kMenuEscapes.length['4'] == 2 && kMenuEscapes.length['B'] == 3 &&
              kMenuEscapes.length['A'] == 3 && kMenuEscapes.length['x'] == 0);

}  // namespace

bool IsSpeechByte(unsigned char byte) {
  return kSpeechBytes[byte];
}

std::size_t MenuEscapeLength(unsigned char letter) {
  return kMenuEscapes.length[letter];
}

}  // namespace vorkel::port

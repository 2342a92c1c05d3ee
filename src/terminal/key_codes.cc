#include "terminal/key_codes.h"

#include <cstddef>

#include "text/cp437.h"

namespace vorkel::platform {
namespace {

constexpr char kEsc = 0x1B;
constexpr char32_t kBel = 0x07;
constexpr std::string_view kStringOpenings = "]P_^X";  // OSC, DCS, APC, PM, SOS
constexpr char32_t kStringTerminator = 0x9C;           // ST as one character, beside Esc backslash

constexpr int Extended(int scan_code) {
  return kExtendedKey | scan_code;
}

// The keys that have Shift, Ctrl and Alt forms, and the codes the PC gave each.
enum Named {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kIns,
  kDel,
  kTab
};

struct PcKey {
  int normal;
  int shift;
  int ctrl;
  int alt;
};

constexpr PcKey kPcKeys[] = {
    {Extended(0x3B), Extended(0x54), Extended(0x5E), Extended(0x68)},  // F1
    {Extended(0x3C), Extended(0x55), Extended(0x5F), Extended(0x69)},  // F2
    {Extended(0x3D), Extended(0x56), Extended(0x60), Extended(0x6A)},  // F3
    {Extended(0x3E), Extended(0x57), Extended(0x61), Extended(0x6B)},  // F4
    {Extended(0x3F), Extended(0x58), Extended(0x62), Extended(0x6C)},  // F5
    {Extended(0x40), Extended(0x59), Extended(0x63), Extended(0x6D)},  // F6
    {Extended(0x41), Extended(0x5A), Extended(0x64), Extended(0x6E)},  // F7
    {Extended(0x42), Extended(0x5B), Extended(0x65), Extended(0x6F)},  // F8
    {Extended(0x43), Extended(0x5C), Extended(0x66), Extended(0x70)},  // F9
    {Extended(0x44), Extended(0x5D), Extended(0x67), Extended(0x71)},  // F10
    {Extended(0x85), Extended(0x87), Extended(0x89), Extended(0x8B)},  // F11
    {Extended(0x86), Extended(0x88), Extended(0x8A), Extended(0x8C)},  // F12
    {Extended(0x47), Extended(0x47), Extended(0x77), Extended(0x97)},  // Home
    {Extended(0x48), Extended(0x48), Extended(0x8D), Extended(0x98)},  // Up
    {Extended(0x49), Extended(0x49), Extended(0x84), Extended(0x99)},  // PgUp
    {Extended(0x4B), Extended(0x4B), Extended(0x73), Extended(0x9B)},  // Left
    {Extended(0x4D), Extended(0x4D), Extended(0x74), Extended(0x9D)},  // Right
    {Extended(0x4F), Extended(0x4F), Extended(0x75), Extended(0x9F)},  // End
    {Extended(0x50), Extended(0x50), Extended(0x91), Extended(0xA0)},  // Down
    {Extended(0x51), Extended(0x51), Extended(0x76), Extended(0xA1)},  // PgDn
    {Extended(0x52), Extended(0x52), Extended(0x92), Extended(0xA2)},  // Ins
    {Extended(0x53), Extended(0x53), Extended(0x93), Extended(0xA3)},  // Del
    {9, Extended(0x0F), Extended(0x94), Extended(0xA5)},               // Tab
};
static_assert(sizeof kPcKeys / sizeof kPcKeys[0] == kTab + 1, "one row for each named key");

// Esc [ n ~, the VT220 form (Home and End also as 1, 4 on the Linux console and 7, 8 on rxvt).
struct NumberedKey {
  int number;
  Named key;
};
constexpr NumberedKey kNumberedKeys[] = {
    {1, kHome}, {2, kIns}, {3, kDel}, {4, kEnd},  {5, kPgUp}, {6, kPgDn}, {7, kHome},
    {8, kEnd},  {11, kF1}, {12, kF2}, {13, kF3},  {14, kF4},  {15, kF5},  {17, kF6},
    {18, kF7},  {19, kF8}, {20, kF9}, {21, kF10}, {23, kF11}, {24, kF12},
};

// Esc [ 1 ; m X and Esc O X, the final letter naming the key.
struct LetteredKey {
  char letter;
  Named key;
};
constexpr LetteredKey kLetteredKeys[] = {
    {'A', kUp},  {'B', kDown}, {'C', kRight}, {'D', kLeft}, {'H', kHome},
    {'F', kEnd}, {'P', kF1},   {'Q', kF2},    {'R', kF3},   {'S', kF4},
};

// Alt with a character: 0 and the scan code of its key. Finnish ä, ö and å lie where ', ; and [
// are on the US layout.
struct AltKey {
  char32_t character;
  int scan_code;
};
constexpr AltKey kAltKeys[] = {
    {'q', 0x10},  {'w', 0x11},  {'e', 0x12},  {'r', 0x13},  {'t', 0x14},  {'y', 0x15},
    {'u', 0x16},  {'i', 0x17},  {'o', 0x18},  {'p', 0x19},  {'[', 0x1A},  {']', 0x1B},
    {'a', 0x1E},  {'s', 0x1F},  {'d', 0x20},  {'f', 0x21},  {'g', 0x22},  {'h', 0x23},
    {'j', 0x24},  {'k', 0x25},  {'l', 0x26},  {';', 0x27},  {'\'', 0x28}, {'`', 0x29},
    {'\\', 0x2B}, {'z', 0x2C},  {'x', 0x2D},  {'c', 0x2E},  {'v', 0x2F},  {'b', 0x30},
    {'n', 0x31},  {'m', 0x32},  {',', 0x33},  {'.', 0x34},  {'/', 0x35},  {'1', 0x78},
    {'2', 0x79},  {'3', 0x7A},  {'4', 0x7B},  {'5', 0x7C},  {'6', 0x7D},  {'7', 0x7E},
    {'8', 0x7F},  {'9', 0x80},  {'0', 0x81},  {'-', 0x82},  {'=', 0x83},  {U'å', 0x1A},
    {U'Å', 0x1A}, {U'ö', 0x27}, {U'Ö', 0x27}, {U'ä', 0x28}, {U'Ä', 0x28}, {0x1B, 0x01},
    {0x7F, 0x0E}, {0x08, 0x0E}, {'\r', 0x1C}, {'\n', 0x1C}, {'\t', 0xA5},
};

// xterm's modifier parameter is one more than the bits Shift 1, Alt 2, Ctrl 4, Meta 8; the PC
// looked at Alt first, then Ctrl, then Shift.
int KeyWithModifier(Named key, int parameter, bool alt) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  const PcKey& codes = kPcKeys[key];
  if (alt || (bits & (2 | 8)) != 0) return codes.alt;
  if ((bits & 4) != 0) return codes.ctrl;
  if ((bits & 1) != 0) return codes.shift;
  return codes.normal;
}

int AltKeyOf(char32_t character) {
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  for (const AltKey& alt : kAltKeys) {
    if (alt.character == character) return Extended(alt.scan_code);
  }
  return kNoKey;
}

bool IsFinalByte(char32_t c) {
  return c >= 0x40 && c <= 0x7E;
}

// The parameters and final byte of a CSI or SS3 body ("1;5D"); false when it is not one.
struct Parameters {
  int values[3] = {0, 0, 0};
  int count = 0;
  char final = 0;
};
bool ParseParameters(std::string_view body, Parameters& out) {
  if (body.empty() || !IsFinalByte(body.back())) return false;
  out.final = body.back();
  body.remove_suffix(1);
  if (body.empty()) return true;
  out.count = 1;
  for (const char c : body) {
    if (c == ';') {
      if (out.count == 3) return false;
      ++out.count;
    } else if (c >= '0' && c <= '9') {
      int& value = out.values[out.count - 1];
      if (value > 999) return false;
      value = value * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

int LetteredKeyOf(char letter, int modifier, bool alt) {
  for (const LetteredKey& lettered : kLetteredKeys) {
    if (lettered.letter == letter) return KeyWithModifier(lettered.key, modifier, alt);
  }
  return kNoKey;
}

int NumberedKeyOf(int number, int modifier, bool alt) {
  for (const NumberedKey& numbered : kNumberedKeys) {
    if (numbered.number == number) return KeyWithModifier(numbered.key, modifier, alt);
  }
  return kNoKey;
}

// Esc [ body.
int KeyOfCsi(std::string_view body, bool alt) {
  // The Linux console's F1..F5: Esc [ [ A..E.
  if (body.size() == 2 && body[0] == '[' && body[1] >= 'A' && body[1] <= 'E') {
    return KeyWithModifier(static_cast<Named>(kF1 + (body[1] - 'A')), 0, alt);
  }
  Parameters parameters;
  if (!ParseParameters(body, parameters)) return kNoKey;
  const int* values = parameters.values;
  switch (parameters.final) {
    case '~':
      // Esc [ 27 ; m ; 9 ~ is a modified Tab in xterm's form for keys that have no sequence.
      if (values[0] == 27 && values[2] == '\t') return KeyWithModifier(kTab, values[1], alt);
      return NumberedKeyOf(values[0], values[1], alt);
    case 'u':  // Esc [ 9 ; m u, the same in the newer form
      return values[0] == '\t' ? KeyWithModifier(kTab, values[1], alt) : kNoKey;
    case 'Z':
      return KeyWithModifier(kTab, values[1] > 1 ? values[1] : 2, alt);
    default:
      if (parameters.count > 0 && values[0] != 1) return kNoKey;
      return LetteredKeyOf(parameters.final, values[1], alt);
  }
}

// Esc O body: an optional modifier, then the letter.
int KeyOfSs3(std::string_view body, bool alt) {
  Parameters parameters;
  if (!ParseParameters(body, parameters) || parameters.count > 1) return kNoKey;
  return LetteredKeyOf(parameters.final, parameters.values[0], alt);
}

int KeyOf(std::string_view bytes, bool alt) {
  if (bytes.size() == 1) return alt ? AltKeyOf(kEsc) : kEsc;
  const std::string_view body = bytes.substr(2);
  switch (bytes[1]) {
    case kEsc:
      return bytes.size() == 2 ? AltKeyOf(kEsc) : KeyOf(bytes.substr(1), true);
    case '[':
      return body.empty() ? AltKeyOf('[') : KeyOfCsi(body, alt);
    case 'O':
      return body.empty() ? AltKeyOf('o') : KeyOfSs3(body, alt);
    default:
      break;
  }
  // Esc and one character: the character with Alt.
  std::size_t position = 1;
  const long character = DecodeUtf8(bytes, position);
  if (character < 0 || position != bytes.size()) return kNoKey;
  return AltKeyOf(static_cast<char32_t>(character));
}

}  // namespace

int KeyOfCharacter(char32_t character) {
  if (character == '\r' || character == '\n') return kEnterKey;
  if (character == 0x7F || character == 8) return kBackspaceKey;
  if (character == 0) return Extended(0x03);  // Ctrl-2 on the PC
  if (character < 0x80) return static_cast<int>(character);
  // The pictures of the control codes are not typed text.
  const int byte = Cp437Of(character);
  return byte >= 0x7F ? byte : kNoKey;
}

void KeySequence::Keep(char32_t character) {
  char bytes[4];
  const std::size_t size = EncodeUtf8(character, bytes);
  for (std::size_t i = 0; i < size; ++i, ++length_) {
    if (length_ < kKept) kept_[length_] = bytes[i];
  }
}

void KeySequence::Add(char32_t character) {
  if (state_ == State::kComplete) return;
  Keep(character);
  // A CSI or SS3 form ends at its final byte; any other byte that it cannot hold ends it too,
  // broken, and the input after it is keys again.
  const auto end_at = [this](char32_t last) {
    broken_ = !IsFinalByte(last);
    state_ = State::kComplete;
  };
  switch (state_) {
    case State::kEsc:
      if (character == '[') {
        state_ = State::kCsiStart;
      } else if (character == 'O') {
        state_ = State::kSs3;
      } else if (character < 0x80 &&
                 kStringOpenings.find(static_cast<char>(character)) != std::string_view::npos) {
        state_ = State::kString;
      } else if (character != static_cast<char32_t>(kEsc)) {
        state_ = State::kComplete;  // Esc before a key is Alt; Esc Esc may begin a sequence
      }
      break;
    case State::kCsiStart:
      if (character == '[') {
        state_ = State::kLinuxKey;
        break;
      }
      if (character == 'M') {
        state_ = State::kMouse;
        break;
      }
      [[fallthrough]];
    case State::kCsi:
      if (character >= 0x20 && character <= 0x3F) {
        state_ = State::kCsi;  // a parameter or an intermediate byte
      } else {
        end_at(character);
      }
      break;
    case State::kSs3:
      if (character < '0' || character > '?') end_at(character);  // after a modifier's digits
      break;
    case State::kLinuxKey:
      state_ = State::kComplete;
      break;
    case State::kMouse:
      if (++mouse_characters_ == 3) state_ = State::kComplete;
      break;
    case State::kString:
      if (character == kBel || character == kStringTerminator) state_ = State::kComplete;
      if (character == static_cast<char32_t>(kEsc)) state_ = State::kStringEsc;
      break;
    case State::kStringEsc:
      if (character == '\\') {
        state_ = State::kComplete;
      } else if (character != static_cast<char32_t>(kEsc)) {
        state_ = State::kString;
      }
      break;
    case State::kComplete:
      break;
  }
}

int KeySequence::Key() const {
  if (broken_ || length_ > kKept) return kNoKey;
  return KeyOfSequence(std::string_view(kept_, static_cast<std::size_t>(length_)));
}

bool SequenceComplete(std::string_view bytes) {
  KeySequence sequence;
  for (std::size_t position = 1; position < bytes.size() && !sequence.Complete();) {
    const long character = DecodeUtf8(bytes, position);
    sequence.Add(character < 0 ? U'\uFFFD' : static_cast<char32_t>(character));
  }
  return sequence.Complete();
}

int KeyOfSequence(std::string_view bytes) {
  if (bytes.empty() || bytes[0] != kEsc) return kNoKey;
  return KeyOf(bytes, false);
}

}  // namespace vorkel::platform

#pragma once
// The keys of the PC keyboard as terminals send them, and the DOS key codes they stand for: a
// byte, or kExtendedKey | scan code from the PC scan-code table with its Shift, Ctrl and Alt
// columns. A terminal sends a key as one character or as a sequence that begins with Esc:
// CSI forms (Esc [ 1 ; 5 D is Ctrl-Left, the number after ";" one more than the modifier bits
// Shift 1, Alt 2, Ctrl 4), SS3 forms (Esc O P), the Linux console's (Esc [ [ A), and Alt as an
// Esc before the key (Esc x).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/terminal.h"

namespace vorkel::platform {

// A key no DOS keyboard had, or a sequence the table lacks: dropped.
inline constexpr int kNoKey = -1;

// The DOS key of a typed character (not Esc): Enter 13 for CR and LF, Backspace 8 for DEL and
// 8, ASCII itself, a letter beyond ASCII its code page 437 byte, NUL (Ctrl-Space) Ctrl-2.
int KeyOfCharacter(char32_t character);

// One sequence that begins with Esc, taken a character at a time up to its end, however long:
// a CSI form to its final byte (parameters 30h..3Fh and intermediates 20h..2Fh before it), an
// SS3 form, an X10 mouse report (Esc [ M) after its three characters, a terminal string (OSC,
// DCS, APC, PM, SOS: Esc ] P _ ^ X) at BEL or ST. Only its first bytes are kept, so its size in
// memory is fixed: a sequence longer than any key is no key, and none of its bytes is one either.
class KeySequence {
 public:
  // Longer than any sequence of the table.
  static constexpr std::size_t kKept = 16;

  // The sequence so far is the Esc.
  KeySequence() { kept_[0] = '\x1b'; }
  // The next character; nothing is taken once the sequence is complete.
  void Add(char32_t character);
  // Whether the sequence has ended; until it has, the next characters belong to it. One that
  // never ends is ended by the reader (no character within the escape delay).
  bool Complete() const { return state_ == State::kComplete; }
  // The DOS key of the sequence as it stands (KeyOfSequence), kNoKey for one longer than kKept
  // bytes or broken by a character no such sequence holds.
  int Key() const;

 private:
  enum class State {
    kEsc,
    kCsiStart,
    kCsi,
    kLinuxKey,
    kMouse,
    kSs3,
    kString,
    kStringEsc,
    kComplete
  };
  void Keep(char32_t character);

  State state_ = State::kEsc;
  bool broken_ = false;
  int mouse_characters_ = 0;
  std::uint64_t length_ = 1;  // bytes so far, the kept ones and the rest
  char kept_[kKept];
};

// Whether bytes, a sequence that begins with Esc, is whole (KeySequence, its bytes as UTF-8; a
// byte that is not UTF-8 counts as one character).
bool SequenceComplete(std::string_view bytes);
// The DOS key of a sequence that begins with Esc: 27 for Esc alone, the Alt form of a key after
// Esc, and the key of a CSI or SS3 sequence; kNoKey for anything else.
int KeyOfSequence(std::string_view bytes);

}  // namespace vorkel::platform

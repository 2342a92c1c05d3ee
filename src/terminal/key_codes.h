#pragma once
// The keys of the PC keyboard as terminals send them, and the DOS key codes they stand for: a
// byte, or kExtendedKey | scan code from the PC scan-code table with its Shift, Ctrl and Alt
// columns. A terminal sends a key as one character or as a sequence that begins with Esc:
// CSI forms (Esc [ 1 ; 5 D is Ctrl-Left, the number after ";" one more than the modifier bits
// Shift 1, Alt 2, Ctrl 4), SS3 forms (Esc O P), the Linux console's (Esc [ [ A), and Alt as an
// Esc before the key (Esc x).
#include <string_view>

#include "terminal/terminal.h"

namespace vorkel::platform {

// A key no DOS keyboard had, or a sequence the table lacks: dropped.
inline constexpr int kNoKey = -1;

// The DOS key of a typed character (not Esc): Enter 13 for CR and LF, Backspace 8 for DEL and
// 8, ASCII itself, a letter beyond ASCII its code page 437 byte, NUL (Ctrl-Space) Ctrl-2.
int KeyOfCharacter(char32_t character);

// Whether bytes, a sequence that begins with Esc, is whole; until it is, more bytes belong to it.
// A terminal string (OSC, DCS, APC, PM, SOS: Esc ] P _ ^ X) is whole at BEL or ST, an X10 mouse
// report (Esc [ M) after its three characters: no byte of them is a key.
bool SequenceComplete(std::string_view bytes);
// Whether bytes open a terminal string. It may be of any length: a reader may keep only its
// first two bytes and its last two, which are all SequenceComplete looks at.
bool IsTerminalString(std::string_view bytes);
// The DOS key of a sequence that begins with Esc: 27 for Esc alone, the Alt form of a key after
// Esc, and the key of a CSI or SS3 sequence; kNoKey for anything else.
int KeyOfSequence(std::string_view bytes);

}  // namespace vorkel::platform

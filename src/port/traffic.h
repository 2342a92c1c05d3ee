#pragma once
// Printer traffic or speech: the printer and the synthesizer share the port, so each companion
// tells the other's bytes by these, which are gathered from the tables the program sends by.
#include <cstddef>

#include "port/speech_tables.h"

namespace vorkel::port {

// Whether the speech driver ever sends the byte: a phoneme code, the pause or the end code. A
// run of them ended by 00h is the synthesizer's, not the printer's.
bool IsSpeechByte(unsigned char byte);

// Whether the byte is printer text to the synthesizer: above every speech code, or a line end.
constexpr bool IsPrinterText(unsigned char byte) {
  return byte > kHighestSpeechCode || byte == '\r' || byte == '\n';
}

// The length of the printer menu's sequence that ESC and this letter begin, by the escape
// grammar (ESC, the letter and its parameters), or 0 when no item of the menu sends one. A menu
// letter that is a speech code too (ESC '4', as H and the doubled R) is the printer's when ESC
// stands right before it.
std::size_t MenuEscapeLength(unsigned char letter);

}  // namespace vorkel::port

#include "devices/speech.h"

#include <string_view>

#include "port/speech_tables.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::ShortString;
using port::DigitWord;
using port::EndCode;
using port::kCharacterPauseMs;
using port::kDoubledKCodes;
using port::kDoubledRCode;
using port::kLongLetterPauseMs;
using port::LetterPhoneme;
using port::PauseCode;

void SendCode(Program& p, char code) {
  p.Lst.Write(std::string_view(&code, 1));
}

// The 7-bit letters the tables know: ä, ö, å of code page 437 become 5Bh, 5Ch, 5Dh.
void TranslateCodePageLetter(char& c) {
  switch (static_cast<unsigned char>(c)) {
    case 0x84:
      c = 0x5B;
      break;
    case 0x94:
      c = 0x5C;
      break;
    case 0x86:
      c = 0x5D;
      break;
    default:
      break;
  }
}

void SpeakDigitOrPause(Program& p, char c) {
  if (c >= '0' && c <= '9') p.Lst.Write(DigitWord[c - '0']);
  if (c == ' ' || c == '.') SendCode(p, PauseCode);
}

bool StartsBlankRun(const ShortString& text, int position) {
  return text.At(position) == ' ' && position < text.Length() && text.At(position + 1) == ' ';
}

// The untranslated next byte equals this one; the last character has no next one.
bool IsDoubled(const ShortString& text, int position) {
  return position < text.Length() && text.At(position + 1) == text.At(position);
}

bool IsLongLetter(unsigned char upper) {
  constexpr std::string_view kLongLetters = "AEILOS\x5B\x5C\x5E\x5F\x60";
  return kLongLetters.find(static_cast<char>(upper)) != std::string_view::npos;
}

// Translation, doubled R and K, the letter code, the long letter and the pause of one position.
void SpeakLetter(Program& p, ShortString& text, int position) {
  char& c = text.At(position);
  if (c == 0x7B || c == 0x7C || c == 0x7D) c = static_cast<char>(c - 0x20);
  const auto upper = [&] {
    return static_cast<unsigned char>(platform::UpperCaseAscii(static_cast<unsigned char>(c)));
  };
  if (IsDoubled(text, position) && upper() == 'R') {
    SendCode(p, kDoubledRCode);
    c = text.At(position + 1) = '+';
  }
  if (IsDoubled(text, position) && upper() == 'K') {
    p.Lst.Write(kDoubledKCodes);
    c = text.At(position + 1) = '+';
  }
  if (static_cast<unsigned char>(c) > 0x40) {
    // Bytes past 5Ch have no code: they send nothing and keep their pause.
    const unsigned index = upper() - 0x41u;
    if (index < LetterPhoneme.size()) SendCode(p, static_cast<char>(LetterPhoneme[index]));
  }
  if (IsDoubled(text, position) && IsLongLetter(upper())) {
    text.At(position + 1) = '+';
    p.console.Delay(kLongLetterPauseMs);
  }
  p.console.Delay(kCharacterPauseMs);
}

}  // namespace

void Speak(Program& p, ShortString text) {
  const int length = text.Length();
  for (int position = 1; position <= length; ++position) {
    TranslateCodePageLetter(text.At(position));
    SpeakDigitOrPause(p, text.At(position));
    if (StartsBlankRun(text, position)) {
      while (position <= length && text.At(position) == ' ') ++position;
      if (position > length) break;
    }
    SpeakLetter(p, text, position);
  }
  SendCode(p, EndCode);
}

}  // namespace vorkel

// The terminal's key sequences on arbitrary input: a stream of characters cut into keys as the
// terminal reader cuts it, and sequences of every length built to a form. No key lies outside the
// DOS codes; a well-formed sequence ends at its last character and not one before, and one longer
// than any key is swallowed whole, no key.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "terminal/key_codes.h"
#include "terminal/terminal.h"
#include "text/cp437.h"

namespace {

using namespace vorkel;
using platform::KeySequence;

constexpr char32_t kEsc = 0x1B;

void ExpectDosKey(int key) {
  const bool byte = key >= 0 && key <= 0xFF;
  const bool extended = key > platform::kExtendedKey && key <= (platform::kExtendedKey | 0xFF);
  fuzz::Expect(key == platform::kNoKey || byte || extended, "a key is a DOS code or none");
}

// The input as UTF-8 characters, a byte that is not UTF-8 as one character, cut as the reader
// cuts it: a character is a key, an Esc begins a sequence that runs to its end or the input's.
void CutIntoKeys(std::string_view bytes) {
  for (std::size_t position = 0; position < bytes.size();) {
    const long first = platform::DecodeUtf8(bytes, position);
    if (first != static_cast<long>(kEsc)) {
      if (first >= 0) ExpectDosKey(platform::KeyOfCharacter(static_cast<char32_t>(first)));
      continue;
    }
    KeySequence sequence;
    std::string taken = "\x1b";
    while (position < bytes.size() && !sequence.Complete()) {
      const std::size_t start = position;
      const long next = platform::DecodeUtf8(bytes, position);
      sequence.Add(next < 0 ? U'\uFFFD' : static_cast<char32_t>(next));
      taken.append(bytes.substr(start, position - start));
    }
    ExpectDosKey(sequence.Key());
    if (taken.size() > KeySequence::kKept) {
      fuzz::Expect(sequence.Key() == platform::kNoKey, "a sequence longer than any key is none");
    }
  }
}

// Esc, the opening, a body of bytes mapped into the range the form allows, and its end.
void ExpectEndsAtItsLastCharacter(std::u32string_view opening, const std::uint8_t* body,
                                  std::size_t size, char32_t low, char32_t span,
                                  std::u32string_view end) {
  std::u32string sequence(opening);
  for (std::size_t i = 0; i < size; ++i) sequence += low + body[i] % span;
  sequence += end;
  KeySequence reader;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    fuzz::Expect(!reader.Complete(), "a sequence is not whole before its last character");
    reader.Add(sequence[i]);
  }
  fuzz::Expect(reader.Complete(), "a sequence is whole at its last character");
  ExpectDosKey(reader.Key());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t* body = data + 2;
  const std::size_t body_size = size - 2;
  switch (data[0] % 3) {
    case 0:
      CutIntoKeys(std::string_view(reinterpret_cast<const char*>(body), body_size));
      break;
    case 1: {
      // A CSI form: the first byte after Esc [ is neither [ nor M, which open other forms.
      const char32_t final = 0x40 + data[1] % 0x3F;
      const std::u32string opening = {U'[', U'0' + data[1] % 10};
      ExpectEndsAtItsLastCharacter(opening, body, body_size, 0x20, 0x20,
                                   std::u32string_view(&final, 1));
      break;
    }
    default: {
      // A terminal string: any character but BEL, Esc and ST (mapped above 9Ch) before its end.
      constexpr char32_t kOpenings[] = {U']', U'P', U'_', U'^', U'X'};
      constexpr std::u32string_view kEnds[] = {U"\a", U"\x1b\\", U"\u009c"};
      const char32_t opening = kOpenings[data[1] % 5];
      ExpectEndsAtItsLastCharacter(std::u32string_view(&opening, 1), body, body_size, 0x9D, 0xFF,
                                   kEnds[(data[1] / 5) % 3]);
      break;
    }
  }
  return 0;
}

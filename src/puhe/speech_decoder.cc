#include "puhe/speech_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "port/printer_codes.h"
#include "port/speech_tables.h"
#include "port/traffic.h"
#include "text/cp437.h"

namespace vorkel::puhe {
namespace {

using port::DigitWord;
using port::LetterPhoneme;

constexpr unsigned char kEnd = port::EndCode;
constexpr unsigned char kPause = port::PauseCode;
constexpr unsigned char kK = LetterPhoneme['K' - 'A'];
constexpr unsigned char kJOrY = LetterPhoneme['J' - 'A'];
static_assert(kJOrY == LetterPhoneme['Y' - 'A'] && kK == LetterPhoneme['Q' - 'A']);
// The longest text Speak sends is 255 digits of 7, nine codes each; anything longer is not speech.
constexpr std::size_t kLongestText = 255 * 9 + 1;

// The digit words holding a code that no letter sends on its own (00h, 01h, 14h).
constexpr std::array<int, 4> kDistinctDigits = {7, 0, 6, 5};

// The spelling of each LetterPhoneme entry: a..z, then ä and ö in UTF-8.
constexpr std::string_view LetterName(std::size_t index) {
  constexpr std::string_view kLatin = "abcdefghijklmnopqrstuvwxyz";
  return index < kLatin.size() ? kLatin.substr(index, 1) : index == 26 ? "\xC3\xA4" : "\xC3\xB6";
}

// The first entry with a code names it (K, not Q).
constexpr std::array<std::string_view, 64> MakeCodeLetters() {
  std::array<std::string_view, 64> letters{};
  for (std::size_t index = LetterPhoneme.size(); index-- > 0;) {
    letters[LetterPhoneme[index]] = LetterName(index);
  }
  letters[port::kDoubledRCode] = "rr";
  return letters;
}
constexpr std::array<std::string_view, 64> kCodeLetters = MakeCodeLetters();

constexpr bool IsVowelCode(unsigned char code) {
  constexpr std::string_view kVowels = "\x18\x0C\x13\x1E\x1F\x31\x1A\x15";
  return kVowels.find(static_cast<char>(code)) != std::string_view::npos;
}

enum class Kind { kCode, kDigit, kDoubledK, kEnd, kMore, kPrinterCode, kPrinterText };

struct Token {
  Kind kind;
  std::size_t length;
  int value;  // the code, or the digit
};

unsigned char Byte(std::string_view bytes, std::size_t index) {
  return static_cast<unsigned char>(bytes[index]);
}

// The token at the start of rest. Inside a text every 2Ah 00h is a doubled K and there is no end
// code; in the stream, settle says that nothing more follows for now, so no match can grow.
Token NextToken(std::string_view rest, bool in_text, bool settle) {
  for (int digit : kDistinctDigits) {
    const std::string_view word = DigitWord[digit];
    if (rest.starts_with(word)) return {Kind::kDigit, word.size(), digit};
    if (!in_text && !settle && word.starts_with(rest)) return {Kind::kMore, 0, 0};
  }
  if (Byte(rest, 0) == kK && rest.size() >= 2 && Byte(rest, 1) == kEnd) {
    if (in_text || rest.size() >= 3) return {Kind::kDoubledK, 2, 0};
    if (!settle) return {Kind::kMore, 0, 0};
  }
  if (!in_text && Byte(rest, 0) == kEnd) return {Kind::kEnd, 1, 0};
  return {Kind::kCode, 1, Byte(rest, 0)};
}

// A printer-menu sequence or a byte of printer text at the start of rest, or nothing. ESC '4'
// also reads as h and rr: it is a printer code only where a text would begin.
std::optional<Token> NextPrinterToken(std::string_view rest, bool text_start, bool settle) {
  const unsigned char first = Byte(rest, 0);
  if (first == platform::kBell) return Token{Kind::kPrinterCode, 1, 0};
  if (port::IsPrinterText(first)) return Token{Kind::kPrinterText, 1, first};
  if (first != port::kEsc) return std::nullopt;
  if (rest.size() < 2) return settle ? std::nullopt : std::optional(Token{Kind::kMore, 0, 0});
  const unsigned char letter = Byte(rest, 1);
  const std::size_t length = port::MenuEscapeLength(letter);
  if (length == 0 || (letter == '4' && !text_start)) return std::nullopt;
  if (rest.size() < length && !settle) return Token{Kind::kMore, 0, 0};
  return Token{Kind::kPrinterCode, std::min(length, rest.size()), 0};
}

// The digits a word's codes split into wholly, or nothing.
std::optional<std::string> SplitIntoDigits(std::string_view codes) {
  // reached[i]: the digit whose word ends at i on some complete split of codes[0, i), or -1.
  std::vector<int> reached(codes.size() + 1, -1);
  reached[0] = 10;
  for (std::size_t at = 0; at < codes.size(); ++at) {
    if (reached[at] < 0) continue;
    for (int digit = 0; digit < 10; ++digit) {
      if (codes.substr(at).starts_with(DigitWord[digit])) {
        reached[at + DigitWord[digit].size()] = digit;
      }
    }
  }
  if (codes.empty() || reached[codes.size()] < 0) return std::nullopt;
  std::string digits;
  for (std::size_t at = codes.size(); at > 0; at -= DigitWord[reached[at]].size()) {
    digits.insert(digits.begin(), static_cast<char>('0' + reached[at]));
  }
  return digits;
}

bool IsCode(const std::vector<Token>& word, std::size_t index, bool (*test)(unsigned char)) {
  return index < word.size() && word[index].kind == Kind::kCode && test(word[index].value);
}

// J is a consonant: it stands before a vowel; Y is the vowel.
std::string_view SpellJOrY(const std::vector<Token>& word, std::size_t index) {
  constexpr auto kOpensAfterJ = [](unsigned char code) {
    return code == 0x18 || code == 0x0C || code == 0x1E || code == 0x1F || code == 0x1A;
  };
  constexpr auto kIsJOrY = [](unsigned char code) { return code == kJOrY; };
  if (IsCode(word, index + 1, kOpensAfterJ)) return "j";
  const bool opens_syllable = index == 0 || IsCode(word, index - 1, IsVowelCode);
  if (IsCode(word, index + 1, kIsJOrY) && opens_syllable) return "j";
  return "y";
}

std::string SpellLetters(const std::vector<Token>& word) {
  std::string spelt;
  for (std::size_t index = 0; index < word.size(); ++index) {
    const Token& token = word[index];
    if (token.kind == Kind::kDigit) spelt += static_cast<char>('0' + token.value);
    if (token.kind == Kind::kDoubledK) spelt += "kk";
    if (token.kind != Kind::kCode) continue;
    spelt += token.value == kJOrY ? SpellJOrY(word, index) : kCodeLetters[token.value];
  }
  return spelt;
}

bool IsDistinctDigit(char digit) {
  for (int distinct : kDistinctDigits) {
    if (digit == '0' + distinct) return true;
  }
  return false;
}

std::string SpellWord(std::string_view codes, const std::vector<Token>& word) {
  const std::optional<std::string> digits = SplitIntoDigits(codes);
  if (digits && (digits->size() > 1 || IsDistinctDigit((*digits)[0]))) return *digits;
  return SpellLetters(word);
}

}  // namespace

std::string DecodeText(std::string_view codes) {
  for (char code : codes) {
    if (static_cast<unsigned char>(code) > port::kHighestSpeechCode) return {};
  }
  std::string text;
  std::vector<Token> word;
  std::size_t word_start = 0;
  const auto end_word = [&](std::size_t end) {
    const std::string spelt = SpellWord(codes.substr(word_start, end - word_start), word);
    if (!spelt.empty()) text += (text.empty() ? "" : " ") + spelt;
    word.clear();
  };
  for (std::size_t at = 0; at < codes.size();) {
    const Token token = NextToken(codes.substr(at), true, true);
    if (token.kind == Kind::kCode && token.value == kPause) {
      end_word(at);
      word_start = at + 1;
    } else {
      word.push_back(token);
    }
    at += token.length;
  }
  end_word(codes.size());
  return text;
}

void SpeechDecoder::Feed(std::string_view bytes, std::vector<std::string>& texts) {
  pending_.append(bytes);
  Split(false, texts);
  if (pending_.size() > kLongestText) pending_.clear(), scanned_ = 0;
}

void SpeechDecoder::Quiet(std::vector<std::string>& texts) {
  Split(true, texts);
  printer_line_ = false;
  const bool only_pauses =
      pending_.find_first_not_of(static_cast<char>(kPause)) == std::string::npos;
  if (only_pauses || DecodeText(pending_).empty()) pending_.clear(), scanned_ = 0;
}

void SpeechDecoder::Finish(std::vector<std::string>& texts) {
  Split(true, texts);
  printer_line_ = false;
  if (!pending_.empty()) Complete(pending_.size(), 0, texts);
}

void SpeechDecoder::Split(bool settle, std::vector<std::string>& texts) {
  while (scanned_ < pending_.size()) {
    if (printer_line_) {
      SkipPrinterLine();
      continue;
    }
    const std::string_view rest = std::string_view(pending_).substr(scanned_);
    const bool text_start = pending_.find_first_not_of(static_cast<char>(kPause)) >= scanned_;
    const Token token =
        NextPrinterToken(rest, text_start, settle).value_or(NextToken(rest, false, settle));
    if (token.kind == Kind::kMore) return;
    if (token.kind == Kind::kEnd) {
      Complete(scanned_, token.length, texts);
    } else if (token.kind == Kind::kPrinterCode) {
      pending_.erase(scanned_, token.length);
    } else if (token.kind == Kind::kPrinterText) {
      // The line began where the last text ended: all of it goes, up to its line feed.
      pending_.erase(0, scanned_ + 1);
      scanned_ = 0;
      printer_line_ = token.value != '\n';
    } else {
      scanned_ += token.length;
    }
  }
}

void SpeechDecoder::SkipPrinterLine() {
  const std::size_t end = pending_.find_first_of(std::string_view("\n\0", 2));
  pending_.erase(0, end == std::string::npos ? end : end + 1);
  scanned_ = 0;
  printer_line_ = end == std::string::npos;
}

void SpeechDecoder::Complete(std::size_t length, std::size_t end_length,
                             std::vector<std::string>& texts) {
  std::string text = DecodeText(std::string_view(pending_).substr(0, length));
  if (!text.empty()) texts.push_back(std::move(text));
  pending_.erase(0, length + end_length);
  scanned_ = 0;
}

std::vector<std::string> DecodeSpeech(std::string_view stream) {
  SpeechDecoder decoder;
  std::vector<std::string> texts;
  decoder.Feed(stream, texts);
  decoder.Finish(texts);
  return texts;
}

}  // namespace vorkel::puhe

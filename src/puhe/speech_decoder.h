#pragma once
// The synthesizer's byte stream read back into texts. The stream is a run of texts, each its
// phoneme codes followed by the end code 00h; 00h also occurs inside the digit words of 0, 6 and 7
// and in the doubled K (2Ah 00h), so the longest known code string is matched first:
//   - 2Ah 00h is a doubled K whenever anything follows it; only when the stream stops after it
//     (the writer leaves, or it stays quiet) is it a K that ends its text;
//   - a 00h that begins the digit word of 0 (00h 0Bh 1Eh 2Dh 2Dh 18h) belongs to that word;
//   - every other 00h ends a text.
// Printer traffic on the same port is dropped whole and never joins a text: the printer menu's
// sequences (BEL, and ESC with '4', 'B' n, 'E', 'G', 'S' n, 'A' n or '@'; ESC '4' only where a
// text begins, as it also reads as h and rr), and printer text, from the last text's end through
// the line feed of a line that holds a byte above 3Fh, a CR or an LF.
// Texts come back as UTF-8 in lower case, words parted by single blanks (04h, the pause code of a
// blank or a full stop); long letters come back single, as they were sent.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::puhe {

// One text's codes (its end code removed) as words. Empty when nothing in it is spoken, or when it
// holds a byte above 3Fh (not a phoneme code: printer text sent to the same port).
//   - 31h, shared by J and Y, is J before a, e, o, u or ä, and before another 31h at the start of
//     a word or after a vowel ("ja", "jyvä", "lyijy"); otherwise it is Y ("syy", "yö", "hyvä").
//   - 2Ah, shared by K and Q, is K; 34h is "rr"; 1Ah and 15h are ä and ö.
//   - A word whose codes split wholly into digit words is a number ("12", "1990"); a single digit
//     word that reads as letters too (yks, kaks, kolme, neljä, kaheksan, yheksän) stays letters,
//     which sound the same. The digit words of 0, 5, 6 and 7 hold codes no letter sends, so they
//     are digits wherever they stand.
//   - Codes with no letter send nothing.
std::string DecodeText(std::string_view codes);

// Splits a stream fed in pieces into texts. Holds at most one text in progress.
class SpeechDecoder {
 public:
  // Adds bytes; appends every text completed by them to texts (empty ones are left out: the
  // printer check, a phrase of blanks, the pause code of the synthesizer check in front of a text).
  void Feed(std::string_view bytes, std::vector<std::string>& texts);
  // The stream has been quiet a while: an end code that could still have been the start of a
  // longer code string ends its text now, and a pending lone pause code (the synthesizer check) is
  // dropped. A text still without its end code keeps waiting.
  void Quiet(std::vector<std::string>& texts);
  // The writer has gone: as Quiet, and a text cut short is completed as it stands.
  void Finish(std::vector<std::string>& texts);
  // True while bytes are held that a later Quiet could settle.
  bool Pending() const { return !pending_.empty(); }

 private:
  // Completes every text that can be told now; settle says that no more bytes follow for now.
  void Split(bool settle, std::vector<std::string>& texts);
  void Complete(std::size_t length, std::size_t end_length, std::vector<std::string>& texts);
  // Drops printer text up to its line feed (or a lone 00h), or all that came when it has none yet.
  void SkipPrinterLine();

  std::string pending_;
  std::size_t scanned_ = 0;    // bytes of pending_ already known to belong to the text
  bool printer_line_ = false;  // inside a line of printer text
};

// The whole stream at once, as if the writer went away at its end.
std::vector<std::string> DecodeSpeech(std::string_view stream);

}  // namespace vorkel::puhe

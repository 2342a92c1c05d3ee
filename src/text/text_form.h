#pragma once
// The forms a text file arrives in, and the translations between them and the routines' own form:
// code page 437 with CR LF line ends. A file written on Linux may end its lines with LF alone and
// may be UTF-8; reading turns it into the bytes its code page 437 CR LF twin holds. Writing can
// turn code page 437 bytes into UTF-8 text with LF line ends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorkel::platform {

struct TextForm {
  bool lf_lines = false;  // no CR at all: each LF ends a line
  bool utf8 = false;      // valid UTF-8 with multi-byte characters: converted to code page 437
  // Of a UTF-8 file, the line and column (in characters) of the first character that code page
  // 437 lacks; 0 when none.
  std::int64_t unmappable_line = 0;
  std::int64_t unmappable_column = 0;
  bool utf16 = false;  // begins with a UTF-16 byte order mark (FF FE or FE FF): not readable
  // Places for the author, each line end (CR, LF or CR LF) ending a line as editors show them,
  // columns in characters; 0 when there is none. A byte that is not UTF-8 in a file otherwise
  // UTF-8, which has the whole file read as code page 437.
  std::int64_t stray_byte_line = 0;
  std::int64_t stray_byte_column = 0;
  // The first line end of the rarer kind where LF alone and CR both end lines: with a CR, an LF
  // alone ends no line.
  std::int64_t unlike_line_end_line = 0;
  std::int64_t unlike_line_end_column = 0;

  bool AsIs() const { return !lf_lines && !utf8; }
};

// One UTF-8 character at a time, checked: overlong forms, surrogates and values past 10FFFFh are
// invalid.
class Utf8Decoder {
 public:
  static constexpr long kMore = -2;
  static constexpr long kInvalid = -1;
  // The code point that byte completes, kMore while a sequence goes on, kInvalid for a malformed
  // one (the decoder is then ready for a new character).
  long Step(unsigned char byte);
  bool InSequence() const { return remaining_ > 0; }

 private:
  long code_point_ = 0;
  long smallest_ = 0;
  int remaining_ = 0;
};

// Finds a file's form from its bytes, given piece by piece; the file ends at its first Ctrl-Z.
class TextFormScanner {
 public:
  void Scan(std::string_view bytes);
  TextForm Result() const;

 private:
  void Take(unsigned char byte);

  Utf8Decoder utf8_;
  int leading_bytes_ = 0;  // of the first two, for a UTF-16 byte order mark
  unsigned char first_byte_ = 0;
  bool utf16_ = false;
  bool ended_ = false;
  bool started_ = false;  // a character has been seen (a leading byte order mark is not one)
  bool has_cr_ = false;
  bool valid_utf8_ = true;
  bool multi_byte_ = false;
  std::int64_t crs_ = 0;
  std::int64_t lfs_ = 0;
  std::int64_t unmappable_after_crs_ = -1;
  std::int64_t unmappable_after_lfs_ = -1;
  // Characters so far, and where the current line of either form began among them; an LF right
  // after a CR belongs to that CR's line end.
  std::int64_t characters_ = 0;
  std::int64_t line_start_after_cr_ = 0;
  std::int64_t line_start_after_lf_ = 0;
  unsigned char last_byte_ = 0;
  std::int64_t unmappable_column_after_cr_ = 0;
  std::int64_t unmappable_column_after_lf_ = 0;
  // Lines as editors count them, and the places found on them for the author.
  struct Place {
    std::int64_t line = 0;
    std::int64_t column = 0;
  };
  Place Here() const { return {line_ends_ + 1, characters_ - line_start_ + 1}; }
  std::int64_t line_ends_ = 0;
  std::int64_t line_start_ = 0;
  Place character_start_;  // of the character under way, for a sequence that turns out broken
  std::int64_t multi_byte_characters_ = 0;
  std::int64_t broken_sequences_ = 0;
  Place first_broken_;
  std::int64_t lone_lfs_ = 0;
  Place first_cr_;
  Place first_lone_lf_;
};

// The form of a whole text.
TextForm ScanTextForm(std::string_view bytes);

// Turns the bytes of a file of the given form, piece by piece, into code page 437 with CR LF
// line ends. A leading byte order mark is dropped; a UTF-8 sequence cut between two pieces is
// finished with the next one.
class TextFormReader {
 public:
  static constexpr std::size_t kMaxGrowth = 2;  // LF becomes CR LF

  explicit TextFormReader(TextForm form = {}) : form_(form) {}
  // Writes the translation of input to out, which holds kMaxGrowth * input.size() bytes; the
  // number of bytes written.
  std::size_t Translate(std::string_view input, char* out);

 private:
  TextForm form_;
  Utf8Decoder utf8_;
  bool started_ = false;
};

// The UTF-8 text of code page 437 bytes as they show on the screen, for a text file or a
// message: CR is dropped, LF and Tab stay, every other byte becomes its glyph.
inline constexpr std::size_t kMaxUtf8PerByte = 3;
// The room GlyphsToUtf8 needs for count bytes: one more than the most they can become.
constexpr std::size_t Utf8Room(std::size_t count) {
  return kMaxUtf8PerByte * count + 1;
}
// Writes to out, which holds Utf8Room(text.size()) bytes; the number of bytes written.
std::size_t GlyphsToUtf8(std::string_view text, char* out);
std::string GlyphsToUtf8(std::string_view text);
// The code page 437 bytes of a UTF-8 text; nothing when a character is missing from the code page
// or the UTF-8 is broken.
std::optional<std::string> Utf8ToGlyphs(std::string_view utf8);

}  // namespace vorkel::platform

#pragma once
// Places in a document as the editor holds it (UTF-8 text) and as the protocol names them: a line
// from 0, and in it a character counted in UTF-16 code units, or in bytes when the client chose
// UTF-8. Lines end at CR LF, LF or CR. The check's places count lines from 1 and characters
// (code points) from 1.
#include <cstdint>
#include <string_view>
#include <vector>

#include "phrases/finding.h"

namespace vorkel::lsp {

enum class PositionEncoding : std::uint8_t { kUtf16, kUtf8 };

struct Position {
  std::int64_t line = 0;
  std::int64_t character = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

class LineIndex {
 public:
  LineIndex(std::string_view text, PositionEncoding encoding);

  // The protocol's position of a check's place; a place past its line's end is at that end, one
  // past the last line at the document's end.
  Position PositionOf(Place place) const;
  // The check's place of a protocol position, clamped the same way.
  Place PlaceOf(Position position) const;
  // The text of a line from column on (characters, from 1), count characters at most.
  std::string_view TextAt(Place place, std::int32_t count) const;

 private:
  // The byte offset in the line's text where its column-th character (from 1) begins.
  std::size_t OffsetOf(std::string_view line, std::int64_t column) const;
  std::string_view Line(std::int64_t line) const;  // from 0, without its line end

  std::string_view text_;
  PositionEncoding encoding_;
  std::vector<std::size_t> starts_;  // of each line
  std::vector<std::size_t> ends_;    // of each line's text, before its line end
};

}  // namespace vorkel::lsp

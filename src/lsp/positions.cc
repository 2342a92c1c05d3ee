/*
 * Splits a text into lines once, then turns check places into protocol positions and back by
 * walking a single line character by character. Both directions step with CharacterBytes and count
 * with Units, so they agree on where a character ends. The index keeps a view of the text, not a
 * copy, so the text must outlive it.
 */
#include "lsp/positions.h"

#include <algorithm>

namespace vorkel::lsp {
namespace {

bool Continues(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes of the UTF-8 character that begins with lead; 1 for a broken one.
std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  // Goes by the continuation bytes that follow, not by the length the lead announces; the result
  // is at least 1, so the loops that add it move on.
  std::size_t next = at + 1;
  while (next < text.size() && Continues(text[next])) ++next;
  return next - at;
}

// The code units of one character in the encoding: UTF-16 counts two for a character beyond the
// first 65536 (four UTF-8 bytes).
std::int64_t Units(std::size_t bytes, PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) return static_cast<std::int64_t>(bytes);
  return bytes >= 4 ? 2 : 1;
}

}  // namespace

LineIndex::LineIndex(std::string_view text, PositionEncoding encoding)
    : text_(text), encoding_(encoding) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    starts_.push_back(start);
    ends_.push_back(at);
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  // The last line has no line end to close it, so it is added here. Even an empty text thus has
  // one line, which the clamp in PlaceOf needs.
  starts_.push_back(start);
  ends_.push_back(text.size());
}

std::string_view LineIndex::Line(std::int64_t line) const {
  const auto n = static_cast<std::size_t>(line);
  return text_.substr(starts_[n], ends_[n] - starts_[n]);
}

std::size_t LineIndex::OffsetOf(std::string_view line, std::int64_t column) const {
  std::size_t at = 0;
  for (std::int64_t c = 1; c < column && at < line.size(); ++c) at += CharacterBytes(line, at);
  return at;
}

Position LineIndex::PositionOf(Place place) const {
  const auto lines = static_cast<std::int64_t>(starts_.size());
  if (place.line < 1) return {0, 0};
  if (place.line > lines) {
    // A line has at least as many bytes as characters, so size + 1 is at or past its end, where
    // OffsetOf stops.
    const std::string_view last = Line(lines - 1);
    return PositionOf(
        {static_cast<std::int32_t>(lines), static_cast<std::int32_t>(last.size()) + 1});
  }
  const std::string_view line = Line(place.line - 1);
  const std::size_t end = OffsetOf(line, place.column);
  std::int64_t units = 0;
  for (std::size_t at = 0; at < end;) {
    const std::size_t bytes = CharacterBytes(line, at);
    units += Units(bytes, encoding_);
    at += bytes;
  }
  return {place.line - 1, units};
}

Place LineIndex::PlaceOf(Position position) const {
  const auto lines = static_cast<std::int64_t>(starts_.size());
  const std::int64_t line_number = std::clamp<std::int64_t>(position.line, 0, lines - 1);
  const std::string_view line = Line(line_number);
  std::int32_t column = 1;
  std::int64_t units = 0;
  // A position between the two halves of a UTF-16 pair gives the column after that character.
  for (std::size_t at = 0; at < line.size() && units < position.character; ++column) {
    const std::size_t bytes = CharacterBytes(line, at);
    units += Units(bytes, encoding_);
    at += bytes;
  }
  return {static_cast<std::int32_t>(line_number + 1), column};
}

std::string_view LineIndex::TextAt(Place place, std::int32_t count) const {
  if (place.line < 1 || place.line > static_cast<std::int64_t>(starts_.size())) return {};
  const std::string_view line = Line(place.line - 1);
  const std::size_t from = OffsetOf(line, place.column);
  // Column count + 1 of the rest begins where its first count characters end.
  const std::size_t to = from + OffsetOf(line.substr(from), count + 1);
  return line.substr(from, to - from);
}

}  // namespace vorkel::lsp

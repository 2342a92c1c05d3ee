#pragma once
// What the server tells of a checked document, as the protocol's JSON: its diagnostics, the quick
// fixes of a range, the hover at a position and its outline.
#include <nlohmann/json.hpp>
#include <string>

#include "lsp/document.h"
#include "lsp/positions.h"
#include "platform/finnish_checker.h"

namespace vorkel::lsp {

// The command that adds a word to a list: arguments [list path, word in UTF-8].
inline constexpr std::string_view kAddWordCommand = "vorkel.lisaaSanastoon";

struct Range {
  Position start;
  Position end;
};

// The protocol's position and range objects; a missing or mistyped field throws json's exception.
Position PositionFromJson(const nlohmann::json& position);
Range RangeFromJson(const nlohmann::json& range);

// Every finding: an error severity 1, a warning 2, with the check's Finnish reason.
nlohmann::json Diagnostics(const Document& document, PositionEncoding encoding);

// The word lists a "lisää sanastoon" action can add to; an empty path is not offered.
struct WordListPaths {
  std::string beside;
  std::string own;
};

// For each finding within range: its checker's spellings, each an edit, and the word lists; for
// a finding with one certain fix, that edit.
nlohmann::json CodeActions(const Document& document, Range range, PositionEncoding encoding,
                           platform::FinnishChecker* finnish, const WordListPaths& lists);

// What a header line, a section mark or a module is; null elsewhere.
nlohmann::json Hover(const Document& document, Position position, PositionEncoding encoding);

// The header lines and the four sections.
nlohmann::json Symbols(const Document& document, PositionEncoding encoding);

}  // namespace vorkel::lsp

#pragma once
// Pages as plain UTF-8 text, for tests and a terminal: each printed line a line of text, every
// glyph as its code page 437 character, a form feed (0Ch) on a line of its own between pages, and
// each change of type marked where it happens: "[kursivoitu korostettu]", "[perus]" back to plain.
#include <string>

#include "kirjoitin/page.h"

namespace vorkel::kirjoitin {

// The words of a type state, "perus" when nothing is on; line spacing is no type.
std::string DescribeStyle(const Style& style);

class TextPages {
 public:
  // Appends the page's text to out.
  void Write(const Page& page, std::string& out);

 private:
  Style style_;  // the type of the last glyph written, over pages and jobs
};

}  // namespace vorkel::kirjoitin

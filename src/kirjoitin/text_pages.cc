#include "kirjoitin/text_pages.h"

#include <algorithm>

#include "text/cp437.h"

namespace vorkel::kirjoitin {
namespace {

bool SameType(const Style& a, const Style& b) {
  Style a_type = a;
  a_type.line_spacing = b.line_spacing;
  return a_type == b;
}

void AppendGlyph(unsigned char byte, std::string& out) {
  char utf8[4];
  out.append(utf8, platform::EncodeUtf8(platform::GlyphOf(byte), utf8));
}

// Line feeds between two lines of the page: how many of spacing lie between.
int LinesBetween(int from_y, int to_y, int spacing) {
  if (spacing <= 0) return to_y > from_y ? 1 : 0;
  return (to_y - from_y + spacing / 2) / spacing;
}

}  // namespace

std::string DescribeStyle(const Style& style) {
  std::string words;
  const auto add = [&words](const char* word) {
    if (!words.empty()) words += ' ';
    words += word;
  };
  // The printer menu's words, so that a mark names the key that set it.
  if (style.italic) add("kursivoitu");
  if (style.bold) add("korostettu");
  if (style.double_strike) add("vahvistettu");
  if (style.near_letter) add("nlq");
  if (style.pitch == Pitch::kElite) add("elite");
  // The menu's petiitti is condensed subscript; either alone keeps its own word.
  const bool petite = style.pitch == Pitch::kCondensed && style.script == Script::kSub;
  if (petite) add("petiitti");
  if (style.pitch == Pitch::kCondensed && !petite) add("tihennetty");
  if (style.script == Script::kSub && !petite) add("alaindeksi");
  if (style.script == Script::kSuper) add("yläindeksi");
  return words.empty() ? "perus" : words;
}

void TextPages::Write(const Page& page, std::string& out) {
  if (page.number > 1) out += "\f\n";
  int y = kTopMargin;
  int x = kLeftMargin;
  bool line_open = false;
  int spacing_before = 0;
  for (const Glyph& glyph : page.glyphs) {
    const int width = WidthOf(glyph.style.pitch);
    if (!line_open || glyph.y != y) {
      // The feeds to this line came in the spacing of the line before.
      const int spacing = line_open ? spacing_before : glyph.style.line_spacing;
      const int feeds = LinesBetween(y, glyph.y, spacing);
      out.append(static_cast<std::size_t>(std::max(feeds, line_open ? 1 : 0)), '\n');
      y = glyph.y;
      x = kLeftMargin;
      line_open = true;
    }
    // A tab's gap comes back as blanks; a glyph struck over another follows it.
    if (glyph.x > x) out.append(static_cast<std::size_t>((glyph.x - x) / width), ' ');
    if (!SameType(glyph.style, style_)) out += "[" + DescribeStyle(glyph.style) + "]";
    style_ = glyph.style;
    spacing_before = glyph.style.line_spacing;
    AppendGlyph(glyph.byte, out);
    x = glyph.x + width;
  }
  if (line_open) out += '\n';
}

}  // namespace vorkel::kirjoitin

#pragma once
// The printed page as the emulator leaves it: every glyph with its place and type. Across, places
// count in 1/120 inch from the paper's left edge (a pica character is 12, elite 10, condensed 7);
// down, in 1/72 inch from its top edge to the top of the glyph's line (6 lines per inch is 12).
#include <cstdint>
#include <vector>

namespace vorkel::kirjoitin {

enum class Pitch : std::uint8_t { kPica, kElite, kCondensed };
enum class Script : std::uint8_t { kNone, kSub, kSuper };

// The type state, as the menu's sequences change it; a glyph carries the state it was printed in.
struct Style {
  bool italic = false;
  bool bold = false;           // emphasized
  bool double_strike = false;  // each glyph struck twice, a little apart
  bool near_letter = false;    // near-letter quality: the finer face
  Pitch pitch = Pitch::kPica;
  Script script = Script::kNone;
  int line_spacing = 12;  // 1/72 inch
  bool operator==(const Style&) const = default;
};

struct Paper {
  int width;            // 1/120 inch
  int height;           // 1/72 inch
  double width_points;  // exact, for the PDF page
  double height_points;
};
inline constexpr Paper kA4{992, 841, 595.2756, 841.8898};  // 210 x 297 mm
inline constexpr Paper kLetter{1020, 792, 612, 792};       // 8.5 x 11 in

inline constexpr int kLeftMargin = 24;   // 0.2 inch, two pica columns: 80 fit on A4
inline constexpr int kLineLength = 960;  // 8 inches: 80 pica, 96 elite, 137 condensed columns
inline constexpr int kTopMargin = 36;    // 1/2 inch, and as much at the bottom
inline constexpr int kBottomMargin = 36;

constexpr int WidthOf(Pitch pitch) {
  return pitch == Pitch::kPica ? 12 : pitch == Pitch::kElite ? 10 : 7;
}

struct Glyph {
  int x;
  int y;
  Style style;
  std::uint8_t byte;  // code page 437; a blank is a glyph too, it only prints nothing
  bool operator==(const Glyph&) const = default;
};

struct Page {
  Paper paper;
  int number = 1;  // within its job
  std::vector<Glyph> glyphs;
};

}  // namespace vorkel::kirjoitin

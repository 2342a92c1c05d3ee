#pragma once
// Justification: the blanks of a line widened, from the right and pass by pass, until the line
// is as wide as asked.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "program/run_state.h"
#include "program/settings.h"
#include "text/byte_scan.h"
#include "text/short_string.h"

namespace vorkel {

// Widens the blanks of line, from the right, until it is width long. The left_margin blanks, the
// character after them and the line's last character stay put; a line with no blank to widen, or
// already width long, stays as it is.
void Justify(platform::ShortString& line, int width, int left_margin);
// The leftmost position Justify widens; the margin and the first character stay put.
inline int FirstWidenedPosition(int left_margin) {
  return std::max(1, left_margin + 2);
}
// The most blank runs a widening inserts.
inline constexpr int kMostWideningRuns = platform::ShortString::kCapacity / 2 + 1;
// The blanks Justify would insert into line, as runs from the right (room for kMostWideningRuns);
// gives how many, 0 when it would leave the line as it is.
int WideningRuns(const platform::ShortString& line, int width, int left_margin,
                 platform::ShortString::BlankRun* runs);
// The widening Justify gives line when it doubles blanks: when among the last 64 bytes the blanks
// it may widen are at least as many as the blanks missing, the rightmost of them, one for each
// blank missing, each gain one more. Nothing when the line widens otherwise; a line already width
// long doubles none.
// In line: it is asked at every line break.
inline std::optional<platform::ShortString::DoubledBlanks> DoubledBlanksOf(
    const platform::ShortString& line, int width, int left_margin) {
  constexpr platform::ByteSet kBlank = platform::ByteSet::Only(' ');
  const int length = line.Length();
  if (length >= width) return platform::ShortString::DoubledBlanks{0, 0, 0};
  // The blanks at lowest .. length - 2 may widen; those among the last 64 bytes are looked at.
  const int lowest = FirstWidenedPosition(left_margin) - 1;
  const int last = length - 2;
  if (last < lowest) return std::nullopt;
  const std::string_view text = line.View();
  int base;
  std::uint64_t blank;
  if (last >= 63) {
    // The 64 bytes that end at last, in fixed windows; those below lowest left out.
    base = last - 63;
    blank = platform::BitsOf(std::string_view(text.data() + base, 64), kBlank);
    if (lowest > base) blank &= ~platform::LowBits(static_cast<std::size_t>(lowest - base));
  } else {
    base = lowest;
    blank = platform::BitsOf(
        text.substr(static_cast<std::size_t>(base), static_cast<std::size_t>(last - base + 1)),
        kBlank);
  }
  // The rightmost of them, as many as are missing: a gap served whole gains its size, and the
  // last one served gains its rightmost blanks' worth, all of them at its end, as the partial pass
  // gives them.
  const int missing = width - length;
  std::uint64_t left = blank;
  std::uint64_t served = 0;
  for (int k = 0; k < missing; ++k) {
    if (left == 0) return std::nullopt;
    const std::uint64_t top = std::uint64_t{1} << (63 - std::countl_zero(left));
    served |= top;
    left ^= top;
  }
  return platform::ShortString::DoubledBlanks{served, base, missing};
}
// Justify on the run's Line, at LineWidth and LeftMargin: the composer's step for a full line.
inline void JustifyLine(const Settings& settings, RunState& run) {
  Justify(run.Line, settings.LineWidth, settings.LeftMargin);
}

}  // namespace vorkel

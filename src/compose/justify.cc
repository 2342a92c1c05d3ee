#include "compose/justify.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/byte_scan.h"
#include "program/program.h"

namespace vorkel {
namespace {

using platform::ByteBits;
using platform::LowBits;
using platform::ShortString;

// The leftmost position JustifyLine widens; the margin and the first character stay put.
int FirstWidenedPosition(const Program& p) {
  return std::max(1, p.settings.LeftMargin + 2);
}

// Clears every bit outside indexes begin .. end - 1.
void KeepRange(ByteBits& bits, int begin, int end) {
  for (int word = 0; word < static_cast<int>(bits.size()); ++word) {
    const int low = std::clamp(begin - 64 * word, 0, 64);
    const int high = std::clamp(end - 64 * word, 0, 64);
    bits[word] &= low < high ? LowBits(high) & ~LowBits(low) : 0;
  }
}

// The highest index from from down whose bit is set (clear, when set is false); -1 when none.
int HighestAtOrBelow(const ByteBits& bits, int from, bool set) {
  for (int word = from / 64; from >= 0 && word >= 0; --word) {
    std::uint64_t candidates = set ? bits[word] : ~bits[word];
    if (word == from / 64) candidates &= LowBits(from % 64 + 1);
    if (candidates != 0) return 64 * word + 63 - std::countl_zero(candidates);
  }
  return -1;
}

// The widening pass by pass, counted instead of inserted: a whole pass gives every blank one
// more, so each gap doubles; the last, partial pass serves the gaps from the right until the line
// is full. The gaps (runs of blanks at indexes first - 1 .. length - 2) are found from the right,
// and only as far as the partial pass reaches when no whole pass is needed, the usual case. The
// line is then written anew from the first gap that gains.
void WidenGaps(ShortString& line, int first, int missing) {
  struct Gap {
    int last;  // one past its last byte
    int size;
    int gain;
  };
  Gap gaps[ShortString::kCapacity / 2 + 1];
  const std::string_view text = line.View();
  ByteBits blank = BitsOf(text, platform::ByteSet::Only(' '));
  // The first byte widened is at first - 1; the last byte of the line never is.
  KeepRange(blank, first - 1, line.Length() - 1);
  int count = 0;
  int blanks = 0;
  for (int i = line.Length() - 2; blanks <= missing;) {
    const int top = HighestAtOrBelow(blank, i, true);
    if (top < 0) break;
    const int before = HighestAtOrBelow(blank, top, false);
    gaps[count++] = Gap{top + 1, top - before, 0};
    blanks += top - before;
    i = before;
  }
  if (blanks == 0) return;
  int left = missing;  // what the partial pass gives
  int doublings = 0;
  while (blanks <= left) {
    left -= blanks;
    blanks *= 2;
    ++doublings;
  }
  int gaining = 0;
  for (int shift = missing; gaining < count && shift > 0; ++gaining) {
    Gap& gap = gaps[gaining];
    const int size = gap.size << doublings;
    const int partial = std::min(size, left);
    left -= partial;
    gap.gain = size - gap.size + partial;
    shift -= gap.gain;
  }
  ShortString widened;
  for (int g = gaining - 1; g >= 0; --g) {
    widened.AppendRepeated(' ', gaps[g].gain);
    const int run_end = g > 0 ? gaps[g - 1].last : line.Length();
    widened.Append(text.substr(gaps[g].last, run_end - gaps[g].last));
  }
  line.Truncate(gaps[gaining - 1].last);
  line.Append(widened);
}

}  // namespace

void JustifyLine(Program& p) {
  ShortString& line = p.run.Line;
  const int width = p.settings.LineWidth;
  const int length = line.Length();
  if (length >= width) return;
  WidenGaps(line, FirstWidenedPosition(p), width - length);
}

}  // namespace vorkel

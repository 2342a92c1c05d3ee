#include "compose/justify.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "program/program.h"
#include "text/byte_scan.h"

namespace vorkel {
namespace {

using platform::ShortString;

constexpr platform::ByteSet kBlank = platform::ByteSet::Only(' ');

// The leftmost position Justify widens; the margin and the first character stay put.
int FirstWidenedPosition(int left_margin) {
  return std::max(1, left_margin + 2);
}

// A run of blanks.
struct Gap {
  int last;  // one past its last byte
  int size;
  int gain;
};

// The gaps of text whose blanks lie at indexes lowest .. text.size() - 2, from the right, until
// they hold more than missing blanks or there are no more; gives their blanks.
int FindGaps(std::string_view text, int lowest, int missing, Gap* gaps, int& count) {
  int blanks = 0;
  const auto add_gap = [&](int last, int size) {
    gaps[count++] = Gap{last, size, 0};
    blanks += size;
  };
  int i = static_cast<int>(text.size()) - 2;
  // Most lines need only gaps among their last 64 bytes: those come from one mask of the blanks
  // there, bit k for byte base + k.
  if (i >= lowest) {
    const int base = std::max(lowest, i - 63);
    std::uint64_t blank = platform::BitsOf(text.substr(base, i - base + 1), kBlank);
    while (blanks <= missing) {
      if (blank == 0) {
        i = base - 1;
        break;
      }
      const int top = 63 - std::countl_zero(blank);
      const std::uint64_t others = ~blank & platform::LowBits(top);
      if (others == 0 && base > lowest) {  // the gap may go on below the window
        i = base + top;
        break;
      }
      const int before = others == 0 ? -1 : 63 - std::countl_zero(others);
      add_gap(base + top + 1, top - before);
      blank &= platform::LowBits(before < 0 ? 0 : before);
      i = base + before;
    }
  }
  // The rest, gap by gap.
  while (i >= lowest && blanks <= missing) {
    const int top = static_cast<int>(platform::LastOf(text, kBlank, i + 1));
    if (top < lowest) break;
    int before = top - 1;
    while (before >= lowest && text[before] == ' ') --before;
    add_gap(top + 1, top - before);
    i = before;
  }
  return blanks;
}

// The widening pass by pass, counted instead of inserted: a whole pass gives every blank one
// more, so each gap doubles; the last, partial pass serves the gaps from the right until the line
// is full. The gaps are found from the right, and only as far as the partial pass reaches when no
// whole pass is needed, the usual case. The line is then written anew from the first gap that
// gains.
void WidenGaps(ShortString& line, int first, int missing) {
  Gap gaps[ShortString::kCapacity / 2 + 1];
  int count = 0;
  // The first byte widened is at first - 1; the last byte of the line never is.
  int blanks = FindGaps(line.View(), first - 1, missing, gaps, count);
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
  // The line from the first gap that gains on is written anew from a copy.
  const ShortString narrow = line;
  line.Truncate(gaps[gaining - 1].last);
  for (int g = gaining - 1; g >= 0; --g) {
    line.AppendRepeated(' ', gaps[g].gain);
    const int run_end = g > 0 ? gaps[g - 1].last : narrow.Length();
    line.AppendPart(narrow, gaps[g].last, run_end - gaps[g].last);
  }
}

}  // namespace

void Justify(ShortString& line, int width, int left_margin) {
  const int length = line.Length();
  if (length >= width) return;
  WidenGaps(line, FirstWidenedPosition(left_margin), width - length);
}

}  // namespace vorkel

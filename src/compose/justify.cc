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

using Run = ShortString::BlankRun;

// The last pass, partial, serves the gaps from the right: each gains its own size of blanks until
// missing are given. Walks the gaps of text whose blanks lie at indexes lowest .. text.size() - 2
// from the right, each a run at its end gaining what that pass gives it, until missing are given
// or there are no more gaps; gives what is still missing then. So, when that is not 0, each run
// holds its gap's size.
int ServeFromTheRight(std::string_view text, int lowest, int missing, Run* runs, int& count) {
  int left = missing;
  const auto serve = [&](int last, int size) {
    const int gain = std::min(size, left);
    runs[count++] = Run{last, gain};
    left -= gain;
  };
  int i = static_cast<int>(text.size()) - 2;
  // Most lines need only gaps among their last 64 bytes: those come from one mask of the blanks
  // there, bit k for byte base + k.
  if (i >= lowest) {
    const int base = std::max(lowest, i - 63);
    std::uint64_t blank = platform::BitsOf(text.substr(base, i - base + 1), kBlank);
    while (left > 0) {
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
      serve(base + top + 1, top - before);
      blank &= platform::LowBits(before < 0 ? 0 : before);
      i = base + before;
    }
  }
  // The rest, gap by gap.
  while (i >= lowest && left > 0) {
    const int top = static_cast<int>(platform::LastOf(text, kBlank, i + 1));
    if (top < lowest) break;
    int before = top - 1;
    while (before >= lowest && text[before] == ' ') --before;
    serve(top + 1, top - before);
    i = before;
  }
  return left;
}

// The widening pass by pass, counted instead of inserted: a whole pass gives every blank one
// more, so each gap doubles; the last, partial pass serves the gaps from the right until the line
// is full. Mostly the line holds more blanks than are missing, and the partial pass is all there
// is: its gaps are found and served at once.
int WidenGaps(std::string_view line, int first, int missing, Run* runs) {
  int count = 0;
  // The first byte widened is at first - 1; the last byte of the line never is.
  const int unserved = ServeFromTheRight(line, first - 1, missing, runs, count);
  if (unserved == 0) return count;
  // Too few blanks for one pass: every gap was found, each run holding its gap's size.
  const int blanks = missing - unserved;
  if (blanks == 0) return 0;
  int whole = blanks;  // the blanks of the line after the whole passes
  int left = missing;  // what the partial pass gives
  int doublings = 0;
  while (whole <= left) {
    left -= whole;
    whole *= 2;
    ++doublings;
  }
  int gaining = 0;
  for (int shift = missing; gaining < count && shift > 0; ++gaining) {
    Run& run = runs[gaining];
    const int size = run.count << doublings;
    const int partial = std::min(size, left);
    left -= partial;
    run.count = size - run.count + partial;
    shift -= run.count;
  }
  return gaining;
}

}  // namespace

int WideningRuns(const ShortString& line, int width, int left_margin, Run* runs) {
  const int length = line.Length();
  if (length >= width) return 0;
  return WidenGaps(line.View(), FirstWidenedPosition(left_margin), width - length, runs);
}

void Justify(ShortString& line, int width, int left_margin) {
  Run runs[kMostWideningRuns];
  line.InsertBlankRuns(runs, WideningRuns(line, width, left_margin, runs));
}

}  // namespace vorkel

#include "compose/line_composer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "compose/disk_output.h"
#include "compose/word_scan.h"
#include "devices/speech.h"
#include "platform/cp437.h"
#include "program/program.h"

namespace vorkel {
namespace {

using platform::ShortString;

constexpr std::uint8_t kParagraphIndent = 4;

// The length of the first word of text with its delimiter, the whole text when it has none;
// joined tells whether the delimiter is "+". Text lies inside readable.
int WordLength(std::string_view text, std::string_view readable, bool& joined) {
  const std::size_t delimiter = FirstDelimiter(text, readable);
  if (delimiter == text.size()) {
    joined = false;
    return static_cast<int>(text.size());
  }
  joined = text[delimiter] == kJoin;
  return static_cast<int>(delimiter + 1);
}

// Places at once the whole words at the front of rest that are sure to fit in room columns: each
// of them would fit on its own, since dropping a "+" only shortens the line. False when not even
// the first word is sure to fit; the word loop then decides. The "+" are dropped as joins finds
// them in the phrase.
bool PlaceWordsThatFit(RunState& run, std::string_view& rest, int room, bool& last_word_joined,
                       const JoinFinder& joins) {
  if (rest.empty() || room <= 0) return false;
  const std::string_view phrase = run.Phrase.Storage();
  std::size_t end = rest.size();
  if (end > static_cast<std::size_t>(room)) {
    end = static_cast<std::size_t>(LastDelimiter(rest.substr(0, room), phrase) + 1);
    if (end == 0) return false;
  }
  const std::size_t offset = static_cast<std::size_t>(rest.data() - phrase.data());
  const std::size_t words_end = offset + end;
  std::size_t from = offset;
  for (std::size_t join = joins.NextFrom(from); join < words_end; join = joins.NextFrom(from)) {
    run.Line.AppendWithin(phrase.substr(from, join - from), phrase);
    from = join + 1;
  }
  run.Line.AppendWithin(phrase.substr(from, words_end - from), phrase);
  const bool joined = rest[end - 1] == kJoin;
  run.JoinMark = joined;
  run.HyphenPending = joined;
  last_word_joined = joined;
  rest.remove_prefix(end);
  return true;
}

// Fills the fresh line with as much of the word as fits and writes it unjustified.
void SplitLongWord(Program& p, std::string_view& rest) {
  RunState& run = p.run;
  // At least one character, so the phrase always shrinks.
  const auto count =
      static_cast<std::size_t>(std::max(1, p.settings.LineWidth - run.Line.Length()));
  run.Line.Append(rest.substr(0, count));
  rest.remove_prefix(std::min(count, rest.size()));
  EmitLine(p, 0);
}

// Ends the line before the word that did not fit: final blank off, "-" at a join, justified.
void BreakLine(Program& p, bool last_word_joined) {
  RunState& run = p.run;
  if (!run.Line.Empty() && run.Line.Last() == ' ') run.Line.DeleteLast();
  if (last_word_joined && run.HyphenPending) run.Line.Append('-');
  JustifyLine(p);
  EmitLine(p, 0);
}

// The leftmost position JustifyLine widens; the margin and the first character stay put.
int FirstWidenedPosition(const Program& p) {
  return std::max(1, p.settings.LeftMargin + 2);
}

// A bit for each of eight bytes that is a blank, bit k for byte k.
std::uint32_t BlanksOfEight(const char* bytes) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t eight;
  std::memcpy(&eight, bytes, 8);
  eight ^= 0x2020202020202020u;  // blanks become zero bytes
  const std::uint64_t zero_bytes = ~(((eight & kLow7) + kLow7) | eight) & ~kLow7;
  return static_cast<std::uint32_t>(((zero_bytes >> 7) * 0x0102040810204080u) >> 56);
}

// The highest index from i down to lowest that holds a blank, below lowest when none does;
// sixteen or eight bytes at a time while all of them lie at or above lowest.
int FindBlankDownward(const char* text, int i, int lowest) {
#if defined(__SSE2__)
  for (; i - 15 >= lowest; i -= 16) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i - 15));
    const auto blanks =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8(' '))));
    if (blanks != 0) return i - 15 + (31 - std::countl_zero(blanks));
  }
#endif
  for (; i - 7 >= lowest; i -= 8) {
    const std::uint32_t blanks = BlanksOfEight(text + i - 7);
    if (blanks != 0) return i - 7 + (31 - std::countl_zero(blanks));
  }
  while (i >= lowest && text[i] != ' ') --i;
  return i;
}

// Copies count bytes forward 32 at a time, so that up to 31 bytes past both ends are read and
// written too: a run between gaps goes in one step, without a branch on its length.
void CopyInChunks(char* to, const char* from, int count) {
  for (int done = 0; done < count; done += 32) std::memcpy(to + done, from + done, 32);
}

// Writes count blanks sixteen at a time; up to fifteen more are written.
void FillInChunks(char* to, int count) {
  for (int done = 0; done < count; done += 16) std::memset(to + done, ' ', 16);
}

// The widening pass by pass, counted instead of inserted: a whole pass gives every blank one
// more, so each gap doubles; the last, partial pass serves the gaps from the right until the line
// is full. The gaps (runs of blanks at positions first .. length - 1) are found from the right,
// and only as far as the partial pass reaches when no whole pass is needed, the usual case. The
// line is then written anew from the first gap that gains.
void WidenGaps(ShortString& line, int first, int missing) {
  struct Gap {
    int last;  // one past its last byte
    int size;
    int gain;
  };
  Gap gaps[ShortString::kCapacity / 2 + 1];
  const int length = line.Length();
  const char* text = line.View().data();
  const int lowest = first - 1;  // the first byte widened; the last byte of the line never is
  int count = 0;
  int blanks = 0;
  int i = length - 2;
  // Most lines need only gaps among their last 64 bytes: those come from one mask, bit k for
  // byte base + k, without a loop over bytes. A short line's window starts at lowest and may
  // read past the line's end, inside its storage; bits past i are dropped.
  const int base = std::max(lowest, i - 63);
  if (i >= lowest && base + 64 <= ShortString::kCapacity) {
    std::uint64_t blank_bits =
        EqualOfSixtyFour(text + base, ' ') & (~std::uint64_t{0} >> (63 - (i - base)));
    while (blanks <= missing) {
      if (blank_bits == 0) {
        i = base - 1;
        break;
      }
      const int top = 63 - std::countl_zero(blank_bits);
      const std::uint64_t others = ~blank_bits & ((std::uint64_t{1} << top) - 1);
      if (others == 0 && base > lowest) {  // the gap may go on below the window
        i = base + top;
        break;
      }
      // The byte before the gap, or the one before lowest.
      const int before = others == 0 ? -1 : 63 - std::countl_zero(others);
      gaps[count++] = Gap{base + top + 1, top - before, 0};
      blanks += top - before;
      blank_bits &= (std::uint64_t{1} << (before < 0 ? 0 : before)) - 1;
      i = base + before;
    }
  }
  while (blanks <= missing) {
    i = FindBlankDownward(text, i, lowest);
    if (i < lowest) break;
    const int last = i + 1;
    while (i >= lowest && text[i] == ' ') --i;
    gaps[count++] = Gap{last, last - (i + 1), 0};
    blanks += last - (i + 1);
  }
  // A line without a blank to widen is written as it is.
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
  // Reads may pass the line's end by 31 bytes: a long line is read from a copy with that room.
  char padded[ShortString::kCapacity + 32];
  if (length + 32 > ShortString::kCapacity) {
    std::memcpy(padded, text, static_cast<std::size_t>(length));
    text = padded;
  }
  char widened[ShortString::kCapacity + 48];
  int written = 0;
  for (int g = gaining - 1; g >= 0; --g) {
    FillInChunks(widened + written, gaps[g].gain);
    written += gaps[g].gain;
    const int run_end = g > 0 ? gaps[g - 1].last : length;
    CopyInChunks(widened + written, text + gaps[g].last, run_end - gaps[g].last);
    written += run_end - gaps[g].last;
  }
  line.Truncate(gaps[gaining - 1].last);
  line.AppendWithin(std::string_view(widened, static_cast<std::size_t>(written)),
                    std::string_view(widened, sizeof widened));
}

// A waiting key pauses the run until the next key; an extended key feeds both reads.
void PauseOnKey(Program& p) {
  if (!p.console.KeyPressed()) return;
  p.console.ReadKey();
  p.console.ReadKey();
}

}  // namespace

std::int16_t NextWordLength(RunState& run, ShortString text) {
  bool joined = false;
  const int length = WordLength(text.View(), text.Storage(), joined);
  run.JoinMark = joined;
  return static_cast<std::int16_t>(length);
}

void ComposePhrase(Program& p) {
  RunState& run = p.run;
  const Settings& settings = p.settings;
  run.SpeechPhrase = run.LastPhrase;
  run.LastPhrase = run.Phrase;
  ++run.PhraseCounter;
  bool last_word_joined = false;
  bool ended_at_break = false;

  // Phrase is consumed from the front: rest is what is left of it.
  std::string_view rest = run.Phrase.View();
  const JoinFinder joins(rest, run.Phrase.Storage());
  for (bool done = false; !done;) {
    if (run.Capitalize) {
      if (!run.Phrase.Empty())
        run.Phrase.At(1) = static_cast<char>(platform::UpperCaseAscii(run.Phrase.At(1)));
      ++run.PhraseCounter;
      run.Capitalize = false;
    }
    if (PlaceWordsThatFit(run, rest, settings.LineWidth - run.Line.Length(), last_word_joined,
                          joins)) {
      done = rest.empty();
      continue;
    }
    const int word_length = WordLength(rest, run.Phrase.Storage(), run.JoinMark);
    const int new_length = run.Line.Length() + word_length;
    const bool ends_with_blank = word_length > 0 && rest[word_length - 1] == ' ';

    if (new_length <= settings.LineWidth) {
      last_word_joined = run.JoinMark;
      run.Line.AppendWithin(rest.substr(0, run.JoinMark ? word_length - 1 : word_length),
                            run.Phrase.Storage());
      run.HyphenPending = run.JoinMark;
      rest.remove_prefix(word_length);
      done = rest.empty();
      continue;
    }
    if (new_length == settings.LineWidth + 1 && ends_with_blank) {
      // Exact fit: the blank is dropped, the line is full and written as it is.
      run.Line.Append(rest.substr(0, word_length));
      last_word_joined = false;
      rest.remove_prefix(word_length);
    } else if (run.Line.Length() <= settings.LeftMargin) {
      // Even an ordinary fresh line cannot take the word: it is split across lines.
      last_word_joined = false;
      SplitLongWord(p, rest);
      continue;
    }
    BreakLine(p, last_word_joined);
    if (rest.empty()) {
      done = true;
      ended_at_break = true;
    }
  }
  run.Phrase.Clear();

  const std::int32_t paragraph_slots = 4 * static_cast<std::int32_t>(settings.ParagraphLength);
  if (paragraph_slots != 0 && run.PhraseCounter % paragraph_slots == 0 && !ended_at_break) {
    EmitLine(p, kParagraphIndent);
  }
  if (settings.ToSynth) Speak(p, run.SpeechPhrase);
  PauseOnKey(p);
}

void JustifyLine(Program& p) {
  ShortString& line = p.run.Line;
  const int width = p.settings.LineWidth;
  const int length = line.Length();
  if (length >= width) return;
  WidenGaps(line, FirstWidenedPosition(p), width - length);
}

void EmitLine(Program& p, std::uint8_t indent) {
  const ShortString& line = p.run.Line;
  if (p.settings.ToScreen) {
    p.console.Write(line.View());
    p.console.WriteLineEnd();
  }
  if (p.settings.ToPrinter) {
    p.Lst.Write(line.View());
    p.Lst.Write("\r\n");
  }
  if (p.settings.ToDisk) {
    // The line end goes on with the line in one write, the line is started afresh below anyway.
    if (p.run.Line.Length() <= ShortString::kCapacity - 2) {
      p.run.Line.Append("\r\n");
      WriteToDisk(p, line.View());
    } else {
      WriteToDisk(p, line.View());
      WriteToDisk(p, "\r\n");
    }
  }
  p.run.Line.Clear();
  p.run.Line.AppendRepeated(' ', indent + p.settings.LeftMargin);
}

}  // namespace vorkel

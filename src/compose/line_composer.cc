#include "compose/line_composer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "compose/disk_output.h"
#include "devices/speech.h"
#include "shell/program.h"

namespace vorkel {
namespace {

using platform::ShortString;

constexpr std::string_view kWordDelimiters = "+-,. ";
constexpr char kJoin = '+';
constexpr std::uint8_t kParagraphIndent = 4;

char UpperCaseAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether each byte is one of the word delimiters.
constexpr std::array<bool, 256> kIsDelimiter = [] {
  std::array<bool, 256> table{};
  for (char c : kWordDelimiters) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

// The length of the first word of text with its delimiter, the whole text when it has none;
// joined tells whether the delimiter is "+".
int WordLength(std::string_view text, bool& joined) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kIsDelimiter[static_cast<unsigned char>(text[i])]) {
      joined = text[i] == kJoin;
      return static_cast<int>(i + 1);
    }
  }
  joined = false;
  return static_cast<int>(text.size());
}

// Places at once the whole words at the front of rest that are sure to fit in room columns: each
// of them would fit on its own, since dropping a "+" only shortens the line. False when not even
// the first word is sure to fit; the word loop then decides.
bool PlaceWordsThatFit(RunState& run, std::string_view& rest, int room, bool& last_word_joined) {
  if (rest.empty() || room <= 0) return false;
  std::size_t end = rest.size();
  if (end > static_cast<std::size_t>(room)) {
    end = static_cast<std::size_t>(room);
    while (end > 0 && !kIsDelimiter[static_cast<unsigned char>(rest[end - 1])]) --end;
    if (end == 0) return false;
  }
  const std::string_view words = rest.substr(0, end);
  for (std::size_t from = 0; from < words.size();) {
    const std::size_t join = std::min(words.find(kJoin, from), words.size());
    run.Line.Append(words.substr(from, join - from));
    from = join + 1;
  }
  const bool joined = words.back() == kJoin;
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

// A run of blanks among the positions JustifyLine widens, and the blanks it gains.
struct Gap {
  int last;  // its last position
  int size;
  int gain;
};

// Filled from the front: only the first count gaps are ever read.
struct WidenedGaps {
  int count;
  int blanks;
  Gap gap[ShortString::kCapacity / 2 + 1];
};

// Bit i of the mask stands for byte i of a line (position i + 1).
struct BlankMask {
  std::uint64_t word[4];
};

// A bit for each of eight bytes that is a blank.
std::uint64_t BlanksOfEight(const char* bytes) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  std::uint64_t eight;
  std::memcpy(&eight, bytes, 8);
  eight ^= 0x2020202020202020u;  // blanks become zero bytes
  const std::uint64_t zero_bytes = ~(((eight & kLow7) + kLow7) | eight) & ~kLow7;
  return ((zero_bytes >> 7) * 0x0102040810204080u) >> 56;  // the eight flags side by side
}

// The blanks among bytes from .. to - 1 of the text.
BlankMask MaskBlanks(std::string_view text, int from, int to) {
  BlankMask mask{};
  int i = 0;
  for (; i + 8 <= to; i += 8) mask.word[i / 64] |= BlanksOfEight(text.data() + i) << (i % 64);
  for (; i < to; ++i) mask.word[i / 64] |= std::uint64_t{text[i] == ' '} << (i % 64);
  for (int w = 0; w < from / 64; ++w) mask.word[w] = 0;
  mask.word[from / 64] &= ~std::uint64_t{0} << (from % 64);
  return mask;
}

// The runs of blanks at positions first .. length - 1: those are widened, the last character and
// everything before first never. A run begins and ends where a bit differs from the one before.
void FindWidenableGaps(const ShortString& line, int first, WidenedGaps& gaps) {
  gaps.count = 0;
  gaps.blanks = 0;
  if (first >= line.Length()) return;
  const BlankMask mask = MaskBlanks(line.View(), first - 1, line.Length() - 1);
  int start = 0;
  bool in_gap = false;
  std::uint64_t carry = 0;
  for (int w = 0; w < 4; ++w) {
    std::uint64_t changes = mask.word[w] ^ ((mask.word[w] << 1) | carry);
    carry = mask.word[w] >> 63;
    for (; changes != 0; changes &= changes - 1) {
      const int i = w * 64 + std::countr_zero(changes);
      if (in_gap) {
        gaps.gap[gaps.count++] = Gap{i, i - start, 0};  // i: one past its last byte
        gaps.blanks += i - start;
      }
      start = i;
      in_gap = !in_gap;
    }
  }
}

// The widening pass by pass, counted instead of inserted: a whole pass gives every blank one
// more, so each gap doubles; the last, partial pass serves the gaps from the right until the
// line is full.
void ShareOutBlanks(WidenedGaps& gaps, int missing) {
  int blanks = gaps.blanks;
  int doublings = 0;
  while (blanks <= missing) {
    missing -= blanks;
    blanks *= 2;
    ++doublings;
  }
  for (int i = gaps.count - 1; i >= 0; --i) {
    Gap& gap = gaps.gap[i];
    const int size = gap.size << doublings;
    const int partial = std::min(size, missing);
    missing -= partial;
    gap.gain = size - gap.size + partial;
  }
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
  const int length = WordLength(text.View(), joined);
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
  for (bool done = false; !done;) {
    if (run.Capitalize) {
      if (!run.Phrase.Empty()) run.Phrase.At(1) = UpperCaseAscii(run.Phrase.At(1));
      ++run.PhraseCounter;
      run.Capitalize = false;
    }
    if (PlaceWordsThatFit(run, rest, settings.LineWidth - run.Line.Length(), last_word_joined)) {
      done = rest.empty();
      continue;
    }
    const int word_length = WordLength(rest, run.JoinMark);
    const int new_length = run.Line.Length() + word_length;
    const bool ends_with_blank = word_length > 0 && rest[word_length - 1] == ' ';

    if (new_length <= settings.LineWidth) {
      last_word_joined = run.JoinMark;
      run.Line.Append(rest.substr(0, run.JoinMark ? word_length - 1 : word_length));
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
  WidenedGaps gaps;
  FindWidenableGaps(line, FirstWidenedPosition(p), gaps);
  // A line without a blank to widen is written as it is.
  if (gaps.blanks == 0) return;
  ShareOutBlanks(gaps, width - length);
  // Copied eight bytes at a time: both buffers have room for a block past their end, and what
  // a block writes past its piece the next piece overwrites.
  constexpr int kBlock = 8;
  char text[ShortString::kCapacity + kBlock];
  std::memcpy(text, line.View().data(), static_cast<std::size_t>(length));
  char widened[ShortString::kCapacity + kBlock];
  int out = 0;
  int from = 0;  // the next byte of the line to copy
  auto copy_to = [&](int end) {
    for (int i = from; i < end; i += kBlock)
      std::memcpy(widened + out + (i - from), text + i, kBlock);
    out += end - from;
    from = end;
  };
  for (int i = 0; i < gaps.count; ++i) {
    const Gap& gap = gaps.gap[i];
    copy_to(gap.last);
    for (int extra = 0; extra < gap.gain; extra += kBlock) {
      std::memcpy(widened + out + extra, "        ", kBlock);
    }
    out += gap.gain;
  }
  copy_to(length);
  line.Assign(std::string_view(widened, static_cast<std::size_t>(out)));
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
    WriteToDisk(p, line.View());
    WriteToDisk(p, "\r\n");
  }
  p.run.Line.Clear();
  p.run.Line.AppendRepeated(' ', indent + p.settings.LeftMargin);
}

}  // namespace vorkel

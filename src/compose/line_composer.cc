#include "compose/line_composer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "compose/justify.h"
#include "compose/run_outputs.h"
#include "compose/word_scan.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::ShortString;

constexpr std::uint8_t kParagraphIndent = 4;

// The length of the word at the front of rest, whose delimiter is at index delimiter of rest, with
// its delimiter; the whole of rest when it has none. joined tells whether the delimiter is "+".
int WordLength(std::string_view rest, std::size_t delimiter, bool& joined) {
  if (delimiter >= rest.size()) {
    joined = false;
    return static_cast<int>(rest.size());
  }
  joined = rest[delimiter] == kJoin;
  return static_cast<int>(delimiter + 1);
}

// Where rest begins in the phrase.
int OffsetOf(std::string_view rest, const ShortString& phrase) {
  return static_cast<int>(rest.data() - phrase.View().data());
}

// Places at once the whole words at the front of rest that are sure to fit in room columns: each
// of them would fit on its own, since dropping a "+" only shortens the line. False when not even
// the first word is sure to fit; the word loop then decides. The "+" are dropped.
bool PlaceWordsThatFit(RunState& run, std::string_view& rest, int room, bool& last_word_joined,
                       const JoinFinder& joins) {
  if (rest.empty() || room <= 0) return false;
  const int offset = OffsetOf(rest, run.Phrase);
  int end = static_cast<int>(rest.size());
  if (end > room) {
    end = LastDelimiter(run.Phrase.View(), offset + room) + 1 - offset;
    if (end <= 0) return false;
  }
  const int words_end = offset + end;
  int from = offset;
  // A join's index is within the phrase, so it fits an int.
  const auto next_join = [&joins](int at) { return static_cast<int>(joins.NextFrom(at)); };
  for (int join = next_join(from); join < words_end; join = next_join(from)) {
    run.Line.AppendPart(run.Phrase, from, join - from);
    from = join + 1;
  }
  run.Line.AppendPart(run.Phrase, from, words_end - from);
  const bool joined = rest[end - 1] == kJoin;
  run.JoinMark = joined;
  run.HyphenPending = joined;
  last_word_joined = joined;
  rest.remove_prefix(end);
  return true;
}

// Fills the fresh line with as much of the word as fits and writes it unjustified.
void SplitLongWord(const Settings& settings, RunState& run, RunOutputs& outputs,
                   std::string_view& rest) {
  // At least one character, so the phrase always shrinks.
  const auto count = static_cast<std::size_t>(std::max(1, settings.LineWidth - run.Line.Length()));
  run.Line.Append(rest.substr(0, count));
  rest.remove_prefix(std::min(count, rest.size()));
  EmitLine(run.Line, outputs, settings.LeftMargin);
}

// Ends the line before the word that did not fit: final blank off, "-" at a join, justified.
void BreakLine(const Settings& settings, RunState& run, RunOutputs& outputs,
               bool last_word_joined) {
  if (!run.Line.Empty() && run.Line.Last() == ' ') run.Line.DeleteLast();
  if (last_word_joined && run.HyphenPending) run.Line.Append('-');
  JustifyLine(settings, run);
  EmitLine(run.Line, outputs, settings.LeftMargin);
}

}  // namespace

// A waiting key pauses the run until the next key; an extended key feeds both reads. While it
// waits, the disk file holds what the screen shows.
bool PauseOnKey(Program& p) {
  if (!p.console.KeyPressed()) return false;
  p.DiskFile.Flush(/*whole_lines=*/true);
  p.console.ReadKey();
  p.console.ReadKey();
  return true;
}

void FlowPhrase(const Settings& settings, RunState& run, RunOutputs& outputs) {
  run.SpeechPhrase = run.LastPhrase;
  run.LastPhrase = run.Phrase;
  ++run.PhraseCounter;
  bool last_word_joined = false;
  bool ended_at_break = false;

  // Phrase is consumed from the front: rest is what is left of it.
  std::string_view rest = run.Phrase.View();
  const JoinFinder joins(run.Phrase.View());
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
    const int offset = OffsetOf(rest, run.Phrase);
    const int word_length =
        WordLength(rest, FirstDelimiter(run.Phrase.View(), offset) - offset, run.JoinMark);
    const int new_length = run.Line.Length() + word_length;
    const bool ends_with_blank = word_length > 0 && rest[word_length - 1] == ' ';

    if (new_length <= settings.LineWidth) {
      last_word_joined = run.JoinMark;
      run.Line.AppendPart(run.Phrase, offset, run.JoinMark ? word_length - 1 : word_length);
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
      SplitLongWord(settings, run, outputs, rest);
      continue;
    }
    BreakLine(settings, run, outputs, last_word_joined);
    if (rest.empty()) {
      done = true;
      ended_at_break = true;
    }
  }
  run.Phrase.Clear();

  const std::int32_t paragraph_slots = 4 * static_cast<std::int32_t>(settings.ParagraphLength);
  if (paragraph_slots != 0 && run.PhraseCounter % paragraph_slots == 0 && !ended_at_break) {
    EmitLine(run.Line, outputs, kParagraphIndent + settings.LeftMargin);
  }
}

void EmitLine(ShortString& line, RunOutputs& outputs, int fresh_blanks) {
  outputs.WriteLine(line.View());
  line.Clear();
  line.AppendRepeated(' ', fresh_blanks);
}

void ComposePhrase(Program& p, RunOutputs& outputs) {
  FlowPhrase(p.settings, p.run, outputs);
  outputs.Speak(p.run.SpeechPhrase);
  PauseOnKey(p);
}

}  // namespace vorkel

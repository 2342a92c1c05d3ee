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
bool PlaceWordsThatFit(RunState& run, const ShortString& phrase, std::string_view& rest, int room,
                       bool& last_word_joined, const JoinFinder& joins) {
  if (rest.empty() || room <= 0) return false;
  const int offset = OffsetOf(rest, phrase);
  int end = static_cast<int>(rest.size());
  if (end > room) {
    end = LastDelimiter(phrase.View(), offset + room) + 1 - offset;
    if (end <= 0) return false;
  }
  const int words_end = offset + end;
  int from = offset;
  // A join's index is within the phrase, so it fits an int.
  const auto next_join = [&joins](int at) { return static_cast<int>(joins.NextFrom(at)); };
  for (int join = next_join(from); join < words_end; join = next_join(from)) {
    run.Line.AppendPart(phrase, from, join - from);
    from = join + 1;
  }
  run.Line.AppendPart(phrase, from, words_end - from);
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

// A phrase opens a statement: one slot more counted, for the section it skips. Its first letter
// is upper-cased (a..z only) where it is placed.
void OpenStatement(RunState& run) {
  ++run.PhraseCounter;
  run.Capitalize = false;
}

char Capital(char c) {
  return static_cast<char>(platform::UpperCaseAscii(c));
}

// The paragraph break after a phrase that completes a paragraph, unless it ended at a full line.
void EndParagraphIfDue(const Settings& settings, RunState& run, RunOutputs& outputs,
                       bool ended_at_break) {
  const std::int32_t paragraph_slots = 4 * static_cast<std::int32_t>(settings.ParagraphLength);
  if (paragraph_slots != 0 && run.PhraseCounter % paragraph_slots == 0 && !ended_at_break) {
    EmitLine(run.Line, outputs, kParagraphIndent + settings.LeftMargin);
  }
}

// The line widened by runs of blanks, written: the rare way, out of line.
[[gnu::noinline]] void WriteWidenedLine(const Settings& settings, RunState& run,
                                        RunOutputs& outputs) {
  ShortString::BlankRun runs[kMostWideningRuns];
  const int count = WideningRuns(run.Line, settings.LineWidth, settings.LeftMargin, runs);
  outputs.WriteWidenedLine(run.Line, runs, count);
}

// Ends the line before the word that did not fit: final blank off, "-" at a join, justified.
void BreakLine(const Settings& settings, RunState& run, RunOutputs& outputs,
               bool last_word_joined) {
  if (!run.Line.Empty() && run.Line.Last() == ' ') run.Line.DeleteLast();
  if (last_word_joined && run.HyphenPending) run.Line.Append('-');
  // Justified as it is written: the widening goes straight to the outputs, mostly as blanks
  // doubled.
  if (const auto doubled = DoubledBlanksOf(run.Line, settings.LineWidth, settings.LeftMargin)) {
    outputs.WriteDoubledLine(run.Line, *doubled, run.LineAscii);
  } else {
    WriteWidenedLine(settings, run, outputs);
  }
  run.Line.Clear();
  run.Line.AppendRepeated(' ', settings.LeftMargin);
  run.LineAscii = run.PhraseAscii;  // what is left of the phrase goes into the fresh line
}

// Places parts of a phrase held where the index keeps it into the line, the phrase's first
// letter upper-cased when it opens a statement.
class WordPlacer {
 public:
  WordPlacer(RunState& run, const char* text, bool opens_statement)
      : line_(run.Line), text_(text), capital_(opens_statement) {}
  // The count bytes from index from on.
  void Place(int from, int count) {
    const int at = line_.Length();
    line_.AppendText(text_ + from, count);
    if (from == 0 && capital_ && line_.Length() > at) line_.At(at + 1) = Capital(line_.At(at + 1));
  }
  // The words first .. last, which begin at index start, without the "+" of the joined ones.
  void PlaceWords(const PhraseWord* words, int first, int last, int start) {
    int from = start;
    for (int w = first; w < last; ++w) {
      if (words[w].Kind != WordEnd::kJoin) continue;
      Place(from, words[w].End - 1 - from);
      from = words[w].End;
    }
    const int end = words[last].End;
    Place(from, words[last].Kind == WordEnd::kJoin ? end - 1 - from : end - from);
  }

 private:
  ShortString& line_;
  const char* text_;
  bool capital_;
};

// FlowPhrase over the words of the phrase as the index cut them, read where the index keeps it:
// the same steps, with each word's end read instead of searched.
void FlowWords(const Settings& settings, RunState& run, RunOutputs& outputs,
               const PhraseWords& phrase_words) {
  const PhraseWord* words = phrase_words.First;
  const int word_count = phrase_words.Count;
  const int phrase_length = words[word_count - 1].End;
  const int width = settings.LineWidth;
  WordPlacer placer(run, phrase_words.Text, run.Capitalize);
  if (run.Capitalize) OpenStatement(run);
  bool last_word_joined = false;
  bool ended_at_break = false;
  int w = 0;      // the first word not placed
  int start = 0;  // where what is left of the phrase begins: in word w, which a split may cut
  while (w < word_count) {
    // The whole words that are sure to fit, at once: those that end by limit, which the reach
    // tells. The words before w end by start.
    const int limit = start + width - run.Line.Length();
    int last = limit < start ? w : phrase_words.Reach[std::min(limit, phrase_length)];
    bool any_join = false;
    if (phrase_words.Joined) {
      for (int k = w; k < last; ++k) any_join |= words[k].Kind == WordEnd::kJoin;
    }
    if (last > w) {
      --last;
      const bool joined = words[last].Kind == WordEnd::kJoin;
      if (any_join) {
        placer.PlaceWords(words, w, last, start);
      } else {
        placer.Place(start, words[last].End - start);
      }
      run.JoinMark = joined;
      run.HyphenPending = joined;
      last_word_joined = joined;
      start = words[last].End;
      w = last + 1;
      continue;
    }
    const int word_length = words[w].End - start;
    run.JoinMark = words[w].Kind == WordEnd::kJoin;
    const int new_length = run.Line.Length() + word_length;
    if (new_length == width + 1 && words[w].Kind == WordEnd::kBlank) {
      // Exact fit: the blank is dropped, the line is full and written as it is.
      placer.Place(start, word_length);
      last_word_joined = false;
      start = words[w++].End;
    } else if (run.Line.Length() <= settings.LeftMargin) {
      // Even an ordinary fresh line cannot take the word: it is split across lines.
      last_word_joined = false;
      const int count = std::min(std::max(1, width - run.Line.Length()), word_length);
      placer.Place(start, count);
      start += count;
      if (start == words[w].End) ++w;
      EmitLine(run.Line, outputs, settings.LeftMargin);
      continue;
    }
    BreakLine(settings, run, outputs, last_word_joined);
    if (w == word_count) ended_at_break = true;
  }
  EndParagraphIfDue(settings, run, outputs, ended_at_break);
}

// A waiting key pauses the run until the next key; an extended key feeds both reads. While it
// waits, the disk file holds what the screen shows. In line, as it is asked after every phrase.
[[gnu::always_inline]] inline bool PauseOnKeyInLine(Program& p) {
  if (!p.console.KeyPressed()) return false;
  p.DiskFile.Flush(/*whole_lines=*/true);
  p.console.ReadKey();
  p.console.ReadKey();
  return true;
}

// FlowPhrase for a phrase whose words are not known: they are found as it is flowed. Out of line,
// so that the way by the index stays short.
[[gnu::noinline]] void FlowScanned(const Settings& settings, RunState& run, RunOutputs& outputs) {
  run.PhraseAscii = false;
  run.LineAscii = false;
  // A phrase that opens a statement is capitalized as it is flowed, so the last phrase is a copy
  // of it as it was; any other phrase becomes the last one as it is.
  if (run.Capitalize) {
    run.KeepCopyOfPhrase();
  } else {
    run.KeepPhrase();
  }
  ShortString& phrase = run.Capitalize ? run.Phrase() : run.LastPhrase();
  bool last_word_joined = false;
  bool ended_at_break = false;

  // Phrase is consumed from the front: rest is what is left of it.
  std::string_view rest = phrase.View();
  const JoinFinder joins(phrase.View());
  for (bool done = false; !done;) {
    if (run.Capitalize) {
      if (!phrase.Empty()) phrase.At(1) = Capital(phrase.At(1));
      OpenStatement(run);
    }
    if (PlaceWordsThatFit(run, phrase, rest, settings.LineWidth - run.Line.Length(),
                          last_word_joined, joins)) {
      done = rest.empty();
      continue;
    }
    const int offset = OffsetOf(rest, phrase);
    const int word_length =
        WordLength(rest, FirstDelimiter(phrase.View(), offset) - offset, run.JoinMark);
    const int new_length = run.Line.Length() + word_length;
    const bool ends_with_blank = word_length > 0 && rest[word_length - 1] == ' ';

    if (new_length <= settings.LineWidth) {
      last_word_joined = run.JoinMark;
      run.Line.AppendPart(phrase, offset, run.JoinMark ? word_length - 1 : word_length);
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
  run.Phrase().Clear();
  EndParagraphIfDue(settings, run, outputs, ended_at_break);
}

}  // namespace

bool PauseOnKey(Program& p) {
  return PauseOnKeyInLine(p);
}

void FlowPhrase(const Settings& settings, RunState& run, RunOutputs& outputs) {
  ++run.PhraseCounter;
  // The words serve the phrase they were cut from while Phrase is still that text where the
  // index keeps it; after this call it no longer is. It becomes the last phrase as it is; the line
  // gets its capital.
  const PhraseWords& words = run.ModuleWords;
  if (words.First != nullptr && run.PhraseIsTextAt(words.Text)) {
    run.KeepPhrase();
    run.PhraseAscii = words.Ascii;
    run.LineAscii = run.LineAscii && words.Ascii;
    return FlowWords(settings, run, outputs, words);
  }
  FlowScanned(settings, run, outputs);
}

void EmitLine(ShortString& line, RunOutputs& outputs, int fresh_blanks) {
  outputs.WriteLine(line.View());
  line.Clear();
  line.AppendRepeated(' ', fresh_blanks);
}

void ComposePhrase(Program& p, RunOutputs& outputs) {
  FlowPhrase(p.settings, p.run, outputs);
  // Asked only when it is spoken: a held phrase is copied when asked.
  if (outputs.Speaks()) outputs.Speak(p.run.SpeechPhrase());
  PauseOnKeyInLine(p);
}

}  // namespace vorkel

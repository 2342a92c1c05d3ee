#include "compose/line_composer.h"

#include <algorithm>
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

// Fills the fresh line with as much of the word as fits and writes it unjustified.
void SplitLongWord(Program& p) {
  RunState& run = p.run;
  // At least one character, so the phrase always shrinks.
  const int count = std::max(1, p.settings.LineWidth - run.Line.Length());
  run.Line.Append(run.Phrase.View().substr(0, count));
  run.Phrase.Delete(1, count);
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

// Whether JustifyLine finds a blank to widen: positions LeftMargin + 2 .. length - 1.
bool HasWidenableBlank(const Program& p) {
  const ShortString& line = p.run.Line;
  for (int position = FirstWidenedPosition(p); position < line.Length(); ++position) {
    if (line.At(position) == ' ') return true;
  }
  return false;
}

// A waiting key pauses the run until the next key; an extended key feeds both reads.
void PauseOnKey(Program& p) {
  if (!p.console.KeyPressed()) return;
  p.console.ReadKey();
  p.console.ReadKey();
}

}  // namespace

std::int16_t NextWordLength(RunState& run, ShortString text) {
  run.JoinMark = false;
  for (int position = 1; position <= text.Length(); ++position) {
    if (kWordDelimiters.find(text.At(position)) != std::string_view::npos) {
      run.JoinMark = text.At(position) == kJoin;
      return static_cast<std::int16_t>(position);
    }
  }
  return static_cast<std::int16_t>(text.Length());  // no delimiter: the rest is one word
}

void ComposePhrase(Program& p) {
  RunState& run = p.run;
  const Settings& settings = p.settings;
  run.SpeechPhrase = run.LastPhrase;
  run.LastPhrase = run.Phrase;
  ++run.PhraseCounter;
  bool last_word_joined = false;
  bool ended_at_break = false;

  for (bool done = false; !done;) {
    if (run.Capitalize) {
      if (!run.Phrase.Empty()) run.Phrase.At(1) = UpperCaseAscii(run.Phrase.At(1));
      ++run.PhraseCounter;
      run.Capitalize = false;
    }
    const int word_length = NextWordLength(run, run.Phrase);
    const int new_length = run.Line.Length() + word_length;
    const bool ends_with_blank = word_length > 0 && run.Phrase.At(word_length) == ' ';

    if (new_length <= settings.LineWidth) {
      last_word_joined = run.JoinMark;
      run.Line.Append(run.Phrase.View().substr(0, run.JoinMark ? word_length - 1 : word_length));
      run.HyphenPending = run.JoinMark;
      run.Phrase.Delete(1, word_length);
      done = run.Phrase.Empty();
      continue;
    }
    if (new_length == settings.LineWidth + 1 && ends_with_blank) {
      // Exact fit: the blank is dropped, the line is full and written as it is.
      run.Line.Append(run.Phrase.View().substr(0, word_length));
      last_word_joined = false;
      run.Phrase.Delete(1, word_length);
    } else if (run.Line.Length() <= settings.LeftMargin) {
      // Even an ordinary fresh line cannot take the word: it is split across lines.
      last_word_joined = false;
      SplitLongWord(p);
      continue;
    }
    BreakLine(p, last_word_joined);
    if (run.Phrase.Empty()) {
      done = true;
      ended_at_break = true;
    }
  }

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
  const int first_widened = FirstWidenedPosition(p);
  // A line without a blank to widen is written as it is.
  if (!HasWidenableBlank(p)) return;
  int position = line.Length();
  while (line.Length() < width) {
    --position;
    if (line.At(position) == ' ') line.Insert(position, ' ');
    if (position == first_widened) position = line.Length();
  }
}

void EmitLine(Program& p, std::uint8_t indent) {
  const ShortString& line = p.run.Line;
  p.console.Write(line.View());
  p.console.WriteLineEnd();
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

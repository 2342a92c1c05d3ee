/*
 * Flows phrases through FlowPhrase and ComposePhrase and checks what comes out on both sides: the
 * finished lines, read back as bytes from a recording printer port, and the unfinished line and
 * flags left in the run state. The small fixture holds just settings, run state and one printer;
 * the whole-program fixture adds screen, speech and keyboard. Most tests are tables with one fresh
 * fixture per case. The last one carries a single run state through many random phrases and
 * compares it with a reference composer after each, so an early difference would spread to later
 * phrases.
 */
#include "compose/line_composer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compose/run_outputs.h"
#include "devices/speech.h"
#include "phrases/module_picker.h"
#include "program/run_state.h"
#include "program/settings.h"
#include "testing/reference_composer.h"
#include "testing/test_program.h"
#include "testing/test_random.h"
#include "testing/test_store.h"

namespace vorkel {
namespace {

// Only text closed by CR LF counts as a line: what follows the last pair is left out, so "a\r\nb"
// gives just "a". Two pairs in a row give an empty line.
std::vector<std::string> LinesIn(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t from = 0, end; (end = bytes.find("\r\n", from)) != std::string::npos;
       from = end + 2) {
    lines.push_back(bytes.substr(from, end - from));
  }
  return lines;
}

// What the composer takes: the settings (LeftMargin 3, LineWidth 20, no paragraph break due),
// the run state, and outputs of one printer sink whose port records the lines.
struct Composer {
  // The default line is as long as LeftMargin, which makes it a fresh line: a word that does not
  // fit there is split instead of moved to the next line.
  explicit Composer(std::string_view line = "   ") {
    settings.LeftMargin = 3;
    settings.LineWidth = 20;
    // A paragraph takes 4 x 5000 = 20000 slots, so a break could come only with the counter at a
    // multiple of that.
    settings.ParagraphLength = 5000;
    run.Line = line;
    outputs.AddPrinter(printer);
  }

  Settings settings;
  RunState run;
  // Declared before printer, whose initializer uses it; members are initialized in the order of
  // declaration.
  platform::RecordingPrinterPort lst;
  PrinterSink printer{lst};
  RunOutputs outputs;
};

std::vector<std::string> LinesWritten(const Composer& c) {
  return LinesIn(c.lst.Bytes());
}

// Puts the text in by hand. FlowPhrase reads word ends from the index only while ModuleWords still
// matches the phrase where the index keeps it; otherwise it searches for the delimiters as it
// goes.
void Compose(Composer& c, std::string_view phrase) {
  c.run.Phrase() = phrase;
  FlowPhrase(c.settings, c.run, c.outputs);
}

// A whole program at LeftMargin 3 and LineWidth 20, for what the composer does beyond the flow:
// the screen, speech and the pause.
std::unique_ptr<TestProgram> MakeComposerProgram() {
  auto t = MakeTestProgram();
  t->p.settings.LeftMargin = 3;
  t->p.settings.LineWidth = 20;
  t->p.settings.ParagraphLength = 5000;
  // The tests read the lines back from the printer port, so the printer has to be switched on.
  t->p.settings.ToPrinter = true;
  t->p.run.Line.Assign("   ");
  return t;
}

// The outputs are built anew for each call, after the test has set its switches, so ToPrinter and
// ToSynth may change between two calls.
void Compose(TestProgram& t, std::string_view phrase) {
  t.p.run.Phrase() = phrase;
  ProgramOutputs outputs(t.p);
  ComposePhrase(t.p, outputs.Fanout());
}

TEST(ComposePhraseTest, FlowsTheWorkedExampleIntoThreeLines) {
  auto t = MakeComposerProgram();
  Compose(*t, "tuo vanha auto+talli on iso, ja sen ovi+kahva puuttuu. ");
  const std::vector<std::string> expected = {
      "   tuo  vanha  auto-",
      "   talli on iso,  ja",
      "   sen      ovikahva",
  };
  EXPECT_EQ(LinesIn(t->lst.Bytes()), expected);
  // The last word ends no line, so it waits in run.Line and is not among the printed lines.
  EXPECT_EQ(t->p.run.Line.View(), "   puuttuu. ");
  // The screen receives the same lines.
  EXPECT_EQ(t->screen().RowText(1, 1, 21), "   tuo  vanha  auto- ");
  EXPECT_EQ(t->screen().RowText(3, 1, 20), "   sen      ovikahva");
  // Three lines were written from row 1 on, which leaves the cursor on the row after them.
  EXPECT_EQ(t->screen().Row(), 4);
}

TEST(FlowPhraseTest, FitsWordsByTheRulesOfTheLine) {
  struct Case {
    const char* what;
    std::string_view line;
    std::string_view phrase;
    std::vector<std::string> written;
    std::string_view line_after;
  };
  // The first two cases differ only in the delimiter. The line holds 18 characters and the word
  // brings 3, so both reach 21, LineWidth + 1; only a blank may be dropped there. With the comma
  // the line breaks at 17, and its two gaps share 3 blanks from the right, becoming 2 and 3 wide.
  // In the last case the line is longer than LeftMargin, so it is broken, not split: one blank
  // comes off and the remaining six are widened to 20.
  const Case cases[] = {
      {"a blank landing in column LineWidth + 1 is dropped, the line written unwidened",
       "   aaaa bbbb cccc ",
       "dd eee ",
       {"   aaaa bbbb cccc dd"},
       "   eee "},
      {"a comma that would land there is not taken",
       "   aaaa bbbb cccc ",
       "dd, x ",
       {"   aaaa  bbbb   cccc"},
       "   dd, x "},
      {"a break at a join writes a hyphen",
       "   aaaa bbbb ",
       "cccc+dddddd ",
       {"   aaaa  bbbb  cccc-"},
       "   dddddd "},
      {"a joined word whose plus does not fit is not taken",
       "   aaaa bbbb ccccc ",
       "d+eee ",
       {"   aaaa  bbbb  ccccc"},
       "   deee "},
      {"a compound whose second part fits is written whole",
       "   ",
       "auto+talli ",
       {},
       "   autotalli "},
      {"a compound completed by the exact fit has no hyphen",
       "   aaaa bbbb ",
       "cc+ddddd ",
       {"   aaaa bbbb ccddddd"},
       "   "},
      {"two blanks in a row stay two", "   ", "aa  bb ", {}, "   aa  bb "},
      {"a word of LineWidth - LeftMargin letters fits by the exact fit",
       "   ",
       "abcdefghijklmnopq ",
       {"   abcdefghijklmnopq"},
       "   "},
      {"a word too long for a fresh line is split",
       "   ",
       "abcdefghijklmnopqrstuvwxyz ",
       {"   abcdefghijklmnopq"},
       "   rstuvwxyz "},
      {"split again while it is too long",
       "   ",
       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ, ",
       {"   abcdefghijklmnopq", "   rstuvwxyzABCDEFGH"},
       "   IJ, "},
      {"a long word on a partial line breaks first, then splits",
       "   aa ",
       "abcdefghijklmnopqrstuvwxyz ",
       {"   aa", "   abcdefghijklmnopq"},
       "   rstuvwxyz "},
      {"a word only a paragraph's first line cannot take: that line is blanks",
       "       ",
       "abcdefghijklmnopq ",
       {std::string(20, ' '), "   abcdefghijklmnopq"},
       "   "},
  };
  for (const Case& c : cases) {
    Composer composer(c.line);
    Compose(composer, c.phrase);
    EXPECT_EQ(LinesWritten(composer), c.written) << c.what;
    EXPECT_EQ(composer.run.Line.View(), c.line_after) << c.what;
    // In an exact fit the line holds 21 characters for a moment; the blank must be gone before the
    // line is written.
    for (const std::string& line : LinesWritten(composer)) EXPECT_LE(line.size(), 20u) << c.what;
  }
}

// The flag outlives the phrase, but a hyphen also needs the last word placed in the same call to
// be joined. A break before the first word of the next phrase therefore writes none.
TEST(FlowPhraseTest, KeepsHyphenPendingAsTheRulesSay) {
  struct Case {
    std::string_view line;
    std::string_view phrase;
    bool pending_before;
    bool pending_after;
  };
  // The exact fit does not assign the flag, so it is tried with both starting values: one alone
  // could not tell "unchanged" from "set to that value".
  const Case cases[] = {
      {"   ", "auto+", false, true},  // a joined word placed by the ordinary rule
      {"   ", "auto ", true, false},  // any other word placed by the ordinary rule
      // The exact fit leaves it unchanged.
      {"   aaaa bbbb cccc ", "dd ", true, true},
      {"   aaaa bbbb cccc ", "dd ", false, false},
  };
  for (const Case& c : cases) {
    Composer composer(c.line);
    composer.run.HyphenPending = c.pending_before;
    Compose(composer, c.phrase);
    EXPECT_EQ(composer.run.HyphenPending, c.pending_after) << c.line << "|" << c.phrase;
  }
}

TEST(FlowPhraseTest, CapitalizesAStatementsFirstLetterAndCountsTwoSlots) {
  struct Case {
    std::string_view phrase;
    std::string_view line_after;
  };
  // Only the very first character is considered: in " ja " that is the blank, so the j stays
  // small.
  const Case cases[] = {
      {"aamu ", "   Aamu "},
      {"\x84iti ", "   \x84iti "},  // ä stays as it is
      {" ja ", "    ja "},
      {"Iso ", "   Iso "},
  };
  for (const Case& c : cases) {
    Composer composer;
    composer.run.PhraseCounter = 4;
    composer.run.Capitalize = true;
    Compose(composer, c.phrase);
    EXPECT_EQ(composer.run.Line.View(), c.line_after);
    // From 4, one slot is counted for the phrase and one more for opening the statement.
    EXPECT_EQ(composer.run.PhraseCounter, 6);
    EXPECT_FALSE(composer.run.Capitalize);
    EXPECT_EQ(composer.run.LastPhrase().View(), c.phrase);  // kept as it was before
  }
}

TEST(FlowPhraseTest, BreaksTheParagraphAfterEveryParagraphLengthSentences) {
  struct Case {
    std::int32_t counter_before;
    std::string_view line;
    std::string_view phrase;
    std::vector<std::string> written;
    std::string_view line_after;
  };
  const Case cases[] = {
      // 8 = 4 x 2: the partial line goes out as it is, the next starts with 4 more blanks.
      {7, "   aa ", "bb ", {"   aa bb "}, "       "},
      {6, "   aa ", "bb ", {}, "   aa bb "},
      // The phrase's last word ended a full line: no paragraph break, an ordinary fresh line.
      {7, "   aaaa bbbb cccc ", "dd ", {"   aaaa bbbb cccc dd"}, "   "},
  };
  for (const Case& c : cases) {
    Composer composer(c.line);
    // The counter goes up before it is tested against 4 x 2 = 8, so a start at 7 is due and a
    // start at 6 is not. A due break after a full line is skipped because the line is already
    // fresh; otherwise a line of bare margin would be written.
    composer.settings.ParagraphLength = 2;
    composer.run.PhraseCounter = c.counter_before;
    Compose(composer, c.phrase);
    EXPECT_EQ(LinesWritten(composer), c.written) << c.counter_before << " " << c.line;
    EXPECT_EQ(composer.run.Line.View(), c.line_after) << c.counter_before << " " << c.line;
  }
}

TEST(ComposePhraseTest, SpeaksThePreviousPhraseWhenTheSynthesizerIsOn) {
  auto expected = MakeTestProgram();
  // Speaking the phrase directly in a second program gives the expected bytes, so the test need
  // not spell out what the synthesizer is sent.
  Speak(expected->p, platform::ShortString("edellinen "));

  auto t = MakeComposerProgram();
  // Speech is recorded on the same port as printed lines, so the printer is off to keep the record
  // to speech alone.
  t->p.settings.ToPrinter = false;
  t->p.settings.ToSynth = true;
  t->p.run.LastPhrase().Assign("edellinen ");
  Compose(*t, "uusi ");
  EXPECT_EQ(t->p.run.SpeechPhrase().View(), "edellinen ");
  EXPECT_EQ(t->p.run.LastPhrase().View(), "uusi ");
  EXPECT_EQ(t->lst.Bytes(), expected->lst.Bytes());

  // Emptied so that the next check sees only the second call. With speech off the phrases still
  // move along: "uusi " goes from last phrase to speech phrase.
  t->lst.ClearBytes();
  t->p.settings.ToSynth = false;
  Compose(*t, "taas ");
  EXPECT_EQ(t->p.run.SpeechPhrase().View(), "uusi ");
  EXPECT_EQ(t->lst.Bytes(), "");
}

TEST(ComposePhraseTest, AWaitingKeyPausesUntilTheNextKey) {
  auto t = MakeComposerProgram();
  t->terminal.Type("xy");
  Compose(*t, "aa ");
  EXPECT_EQ(t->terminal.KeysLeft(), 0);  // both keys read: the pause and the resume

  t->terminal.TypeExtended(0x48);  // its two codes feed both reads
  Compose(*t, "bb ");
  EXPECT_EQ(t->terminal.KeysLeft(), 0);

  t->terminal.Type("x");  // no second key: the pause waits for one
  // The first read takes the x and the second finds nothing, which the test terminal reports by
  // throwing.
  EXPECT_THROW(Compose(*t, "cc "), platform::KeysExhausted);

  auto quiet = MakeComposerProgram();
  Compose(*quiet, "dd ");  // no key waiting: no read
  EXPECT_EQ(quiet->p.run.Line.View(), "   dd ");
}

// Seeded phrases (words of 1 to 12 letters, sometimes far longer ones, joins with "+", commas,
// full stops, hyphens and double blanks, statements) flowed under many widths, margins and
// paragraph lengths, phrase after phrase: after each one the lines written, the line left and
// the run's flags are what the word-by-word reference gives. Half the phrases are modules of an
// indexed section, flowed from the words cut at load.
TEST(FlowPhraseTest, GivesWhatComposingWordByWordGives) {
  const auto store = std::make_unique<PhraseStore>();
  platform::TestRandom below(2024);
  const auto random_phrase = [&below] {
    std::string phrase;
    for (int words = 1 + below(12); words > 0; --words) {
      // One word in twelve has 13 to 72 letters, enough to force splits at the narrower widths.
      const int letters = below(12) == 0 ? 13 + below(60) : 1 + below(12);
      for (int k = 0; k < letters; ++k) {
        phrase += below(15) == 0 ? '\x84' : static_cast<char>('a' + below(26));
      }
      // The plus stands three times among six, so half of the marks drawn are joins.
      constexpr std::string_view kAfter = "+++,.-";
      phrase += below(3) == 0 ? kAfter[below(6)] : ' ';
      if (below(8) == 0) phrase += ' ';
    }
    // Cut to 254 so that the closing blank brings the phrase to 255 characters at most.
    if (phrase.size() > 254) phrase.resize(254);
    return phrase + ' ';
  };
  for (int run = 0; run < 150; ++run) {
    Composer composer;
    ReferenceComposer reference;
    reference.left_margin = 1 + below(25);
    // The width runs from margin + 6 to 149, with margins of 1 to 25, so both fit the narrow types
    // they are cast to below.
    reference.width = reference.left_margin + 6 + below(149 - reference.left_margin - 5);
    reference.paragraph_length = 1 + below(3);
    constexpr int kIndents[] = {0, 4, 5};
    reference.line = std::string(reference.left_margin + kIndents[below(3)], ' ');
    composer.settings.LeftMargin = static_cast<std::int8_t>(reference.left_margin);
    composer.settings.LineWidth = static_cast<std::uint8_t>(reference.width);
    composer.settings.ParagraphLength = static_cast<std::int16_t>(reference.paragraph_length);
    composer.run.Line.Assign(reference.line);
    for (int phrase_number = 0; phrase_number < 30; ++phrase_number) {
      const std::string phrase = random_phrase();
      const bool statement = below(6) == 0;
      reference.Compose(phrase, statement);
      composer.run.Capitalize = statement;
      if (below(2) == 0) {
        // The section is given the phrase without its final blank; the check after extraction
        // expects the blank back.
        FillSection(*store, 1, {std::string_view(phrase).substr(0, phrase.size() - 1)});
        ExtractModule(*store, 1, 1, composer.run);
        ASSERT_EQ(composer.run.PhraseText(), phrase);
        // Without this, a phrase with no cut words would quietly be flowed by scanning, and the
        // indexed way would go untested.
        ASSERT_NE(composer.run.ModuleWords.First, nullptr);
        // Called directly, since Compose would assign the phrase anew instead of leaving it where
        // the index keeps it.
        FlowPhrase(composer.settings, composer.run, composer.outputs);
      } else {
        Compose(composer, phrase);
      }
      const std::string where = "run " + std::to_string(run) + ", phrase " +
                                std::to_string(phrase_number) + " '" + phrase + "', margin " +
                                std::to_string(reference.left_margin) + ", width " +
                                std::to_string(reference.width);
      // The lines of the whole run so far are compared, and the test stops at the first
      // difference, as later phrases start from the state this one left.
      ASSERT_EQ(LinesWritten(composer), reference.written) << where;
      ASSERT_EQ(composer.run.Line.View(), reference.line) << where;
      ASSERT_EQ(composer.run.HyphenPending, reference.hyphen_pending) << where;
      ASSERT_EQ(composer.run.JoinMark, reference.join_mark) << where;
      ASSERT_EQ(composer.run.PhraseCounter, reference.phrase_counter) << where;
    }
  }
}

}  // namespace
}  // namespace vorkel

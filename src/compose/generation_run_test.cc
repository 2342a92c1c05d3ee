/*
 * Runs whole generations, or just their start and finish, on small stores and compares what
 * reaches the printer, the synthesizer, the screen and the disk file. The picks follow the test
 * clock, so a scripted sequence of hundredths fixes the text, and the clock's count of readings
 * tells how many picks were made. Most expectations rest on one hand-filled run, whose twelve
 * slots are traced phrase by phrase first and then checked as finished lines. The remaining tests
 * take the edges: indents, the closing flush, a refused width, extreme sentence counts, failing
 * disks and an empty store.
 */
#include "compose/generation_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "compose/line_composer.h"
#include "compose/run_outputs.h"
#include "devices/speech.h"
#include "phrases/loader.h"
#include "phrases/module_picker.h"
#include "testing/read_file.h"
#include "testing/screen_texts.h"
#include "testing/temp_folder.h"
#include "testing/test_program.h"
#include "testing/test_store.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;

// Spelled out here as well, so that a change to the run's own text fails the refusal test.
constexpr std::string_view kNarrowMessage = "Rivin leveys ei riitä: muuta marginaaleja"_cp;

// The reads of the clock, one per pick: the fourth pick rolls 0 (a statement), the seventh 56.
const std::vector<int> kTraceHundredths = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0};

// The small run of gen_small.Fzk, filled by hand: ScreenWidth 40, LineWidth 35, LeftMargin 3,
// three sentences, paragraphs of two.
std::unique_ptr<TestProgram> MakeSmallRun() {
  // LeftMargin is not set here: the 3 comes from the test program's defaults. LineWidth is set by
  // hand to ScreenWidth - RightMargin, 40 - 5 = 35.
  auto t = MakeTestProgram();
  Settings& settings = t->p.settings;
  settings.ScreenWidth = 40;
  settings.RightMargin = 5;
  settings.LineWidth = 35;
  settings.SentenceCount = 3;
  settings.ParagraphLength = 2;
  PhraseStore& store = t->p.store;
  store.Title = "Tarina kesästä"_cp;
  store.Ending.Assign("Loppu.");
  // The two openings differ by one trailing blank, which is how a test can tell which of them a
  // run used.
  store.OpeningLine.Assign("Olipa kerran ");
  store.FirstPhrase.Assign("Olipa kerran  ");
  // An ordinary sentence takes one module from each of the four sections in turn. The opening
  // phrase stands for section 1 in the first sentence, and a statement skips that section.
  FillSection(store, 1, {"iso", "pieni ja harmaa oli"});
  FillSection(store, 2, {"kissa+kala", "koira"});
  FillSection(store, 3, {"juoksi,", "ui"});
  FillSection(store, 4, {"kotiin.", "pois."});
  store.SectionNo = 1;
  t->clock.SetHundredthsSequence(kTraceHundredths);
  return t;
}

// With LineWidth 35, the first line fits exactly: 8 blanks and 27 characters. The third would be
// 33 long, so two gaps get an extra blank; it breaks at the "+" of kissa+kala, which prints as a
// hyphen. The last has 23 characters and is padded with 12 blanks.
const std::string kSmallRunLines[] = {
    "        Olipa kerran koira ui pois.",
    "   Koira ui pois. ",  // the paragraph's last line: unjustified, its blank kept
    "       pieni ja harmaa  oli  kissa-",
    "   kala juoksi, kotiin.            ",  // pushed out by the closing blanks
};

// Repeats the loop of RunGeneration by hand, so that the run's state can be looked at between
// calls. Three sentences make 4 x 3 = 12 slots; the opening takes one and the statement two, which
// leaves ten picks, as many as the scripted clock readings.
TEST(GenerationRunTest, FollowsTheTraceCallByCall) {
  auto t = MakeSmallRun();
  struct Call {
    std::string_view composed;
    std::int32_t counter;
    std::string_view spoken;
    bool paragraph_break;
  };
  // The spoken phrase is the one composed a call earlier; the first call has none before it and
  // gives a single blank. The paragraph break comes at counter 8, two sentences of four slots.
  const Call calls[] = {
      {"Olipa kerran ", 1, " ", false},
      {"koira ", 2, "Olipa kerran ", false},
      {"ui ", 3, "koira ", false},
      {"pois. ", 4, "ui ", false},
      {"koira ", 6, "pois. ", false},  // the statement, counting for two slots
      {"ui ", 7, "koira ", false},
      {"pois. ", 8, "ui ", true},
      {"pieni ja harmaa oli ", 9, "pois. ", false},
      {"kissa+kala ", 10, "pieni ja harmaa oli ", false},
      {"juoksi, ", 11, "kissa+kala ", false},
      {"kotiin. ", 12, "juoksi, ", false},
  };
  // What the pending line holds just after a break: LeftMargin and four more blanks, one fewer
  // than the run's first line gets.
  const std::string paragraph_line(3 + 4, ' ');
  ProgramOutputs outputs(t->p);
  StartRun(t->p, outputs.Fanout());
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    // StartRun has already composed the opening phrase, so the first row is checked without a
    // pick.
    if (i > 0) {
      PickModule(t->p);
      ExtractModule(t->p);
      // The statement starts at section 2, so its first word has to open the sentence. The phrase
      // itself stays "koira " in the table; the capital appears in the printed line, "Koira ui
      // pois.".
      if (i == 4) {
        EXPECT_TRUE(t->p.run.Capitalize);
      }
      ComposePhrase(t->p, outputs.Fanout());
    }
    const Call& call = calls[i];
    EXPECT_EQ(t->p.run.LastPhrase().View(), call.composed) << "call " << i + 1;
    EXPECT_EQ(t->p.run.PhraseCounter, call.counter) << "call " << i + 1;
    EXPECT_EQ(t->p.run.SpeechPhrase().View(), call.spoken) << "call " << i + 1;
    EXPECT_EQ(t->p.run.Line.View() == paragraph_line, call.paragraph_break) << "call " << i + 1;
  }
  // The closing flush is one more composed phrase: it moves the counter from 12 to 13 and brings
  // the last module, held back until now, to speech.
  FinishRun(t->p, outputs.Fanout());  // no key typed: it reads none
  EXPECT_EQ(t->p.run.PhraseCounter, 13);
  EXPECT_EQ(t->p.run.SpeechPhrase().View(), "kotiin. ");
}

// The synthesizer, through the run's outputs, speaks the title, every phrase one call late, the
// last one during the closing flush, and the ending.
// The phrases a run leaves are its own copies: a store filled anew after it changes none of them.
TEST(GenerationRunTest, ThePhrasesARunLeavesStayWhenTheStoreChanges) {
  auto t = MakeSmallRun();
  RunGeneration(t->p);
  // Overwrites the four sections the run picked from. A phrase still pointing into the store would
  // now read the new texts; RunGeneration prevents that by calling CopyHeldTexts before it
  // returns.
  for (int section = 1; section <= 4; ++section) {
    FillSection(t->p.store, section, {"toista tekstiä", "muuta"});
  }
  EXPECT_EQ(t->p.run.SpeechPhrase().View(), "kotiin. ");  // the run's last module
}

TEST(GenerationRunTest, SpeaksTheTitleThePhrasesOneBehindAndTheEnding) {
  auto t = MakeSmallRun();
  t->p.settings.ToSynth = true;
  // Fourteen texts: the title, twelve phrases and the ending. The twelve are one for the opening
  // call, ten for the picks and one for the flush.
  const std::string_view spoken[] = {"Tarina kesästä"_cp,
                                     " ",
                                     "Olipa kerran ",
                                     "koira ",
                                     "ui ",
                                     "pois. ",
                                     "koira ",
                                     "ui ",
                                     "pois. ",
                                     "pieni ja harmaa oli ",
                                     "kissa+kala ",
                                     "juoksi, ",
                                     "kotiin. ",
                                     "Loppu."};
  // A second program speaks the same texts directly, so the comparison fixes their order and
  // number without writing down the bytes that Speak sends.
  auto expected = MakeTestProgram();
  for (const std::string_view text : spoken) Speak(expected->p, platform::ShortString(text));
  EXPECT_EQ(RunGeneration(t->p), RunOutcome::kDone);
  EXPECT_EQ(t->lst.Bytes(), expected->lst.Bytes());
}

TEST(GenerationRunTest, WritesTheWholeRunToScreenAndPrinter) {
  auto t = MakeSmallRun();
  t->p.settings.ToPrinter = true;
  EXPECT_EQ(RunGeneration(t->p), RunOutcome::kDone);  // no key typed: it reads none

  // The title has 14 characters in code page 437, one byte each, so its indent is (40 - 14) / 2 =
  // 13. The ending is indented by 40 / 2 = 20.
  std::string expected = std::string(13, ' ') + std::string("Tarina kesästä"_cp) + "\n\r\n";
  for (const std::string& line : kSmallRunLines) expected += line + "\r\n";
  expected += "\n\r\n" + std::string(20, ' ') + "Loppu.\n\n\n\n\r\n";
  EXPECT_EQ(t->lst.Bytes(), expected);

  const platform::Screen& screen = t->screen();
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(2, 1, 28),
            std::string(13, ' ') + std::string("Tarina kesästä"_cp) + " ");
  // Column 14 is the title's first letter, after the 13 blanks.
  EXPECT_TRUE(screen.At(14, 2).high);
  EXPECT_EQ(screen.RowText(3), std::string(80, ' '));
  // The four text lines take rows 4 to 7, below the title on row 2 and a blank row.
  for (int i = 0; i < 4; ++i) {
    const std::string& line = kSmallRunLines[i];
    EXPECT_EQ(screen.RowText(4 + i, 1, static_cast<int>(line.size())), line);
  }
  EXPECT_EQ(screen.RowText(8), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(9, 1, 26), std::string(20, ' ') + "Loppu.");
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));  // the end prompt is the caller's

  // Back to idle for the next run, which opens with both blanks.
  EXPECT_EQ(t->p.run.PhraseCounter, 0);
  EXPECT_EQ(OpeningPhrase(t->p.store).View(), "Olipa kerran  ");
  EXPECT_EQ(t->p.store.SectionNo, 1);
}

TEST(GenerationRunTest, TheFirstRunAfterALoadOpensWithOneBlankLess) {
  // A run makes the next one a later run, and a failed load after it does not change that;
  // loading a file makes the next run the first again.
  auto t = MakeSmallRun();
  // The hand-filled store has not been opened yet, so it counts as freshly loaded.
  EXPECT_EQ(OpeningPhrase(t->p.store).View(), "Olipa kerran ");
  RunGeneration(t->p);
  EXPECT_EQ(OpeningPhrase(t->p.store).View(), "Olipa kerran  ");
  // Stands for the failed load: emptying the store must not make the next run a first one again.
  ResetStore(t->p.store);
  EXPECT_EQ(OpeningPhrase(t->p.store).View(), "Olipa kerran  ");
  t->p.settings.InputFileName.Assign(VORKEL_FIXTURES "/gen_small.Fzk");
  ASSERT_TRUE(LoadPhraseFile(t->p).Loaded());
  EXPECT_FALSE(t->p.store.OpenedSinceLoad);
}

TEST(GenerationRunTest, WritesTheDiskFileByteForByteWithOrWithoutTheScreen) {
  // Both passes compare with the same fixture, so turning the screen off must not change a byte on
  // disk.
  for (const bool to_screen : {true, false}) {
    auto t = MakeTestProgram();
    t->p.settings.InputFileName.Assign(VORKEL_FIXTURES "/gen_small.Fzk");
    ASSERT_EQ(LoadPhraseFile(t->p).status, LoadStatus::kLoaded);
    t->p.settings.ScreenWidth = 40;
    t->p.settings.LineWidth = 35;
    t->p.settings.SentenceCount = 3;
    t->p.settings.ParagraphLength = 2;
    t->p.settings.ToScreen = to_screen;
    // The clock is scripted as in the hand-filled run, since the file's bytes depend on which
    // modules are picked.
    t->clock.SetHundredthsSequence(kTraceHundredths);
    const platform::TempFolder folder("vorkel_gen_");
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.PathOf("TULOS.TXT");
    t->p.DiskFile.Assign(path);
    t->p.settings.ToDisk = true;
    EXPECT_EQ(RunGeneration(t->p), RunOutcome::kDone);
    EXPECT_EQ(ReadFile(path), ReadFile(VORKEL_FIXTURES "/gen_small_run.txt")) << to_screen;
    // FinishRun closes the file, so nothing is left open once the run returns.
    EXPECT_FALSE(t->p.DiskFile.IsOpen());
    EXPECT_EQ(t->screen().RowText(23), std::string(80, ' '));
    // The first line of the run's text sits on row 4 only when the screen is on.
    EXPECT_EQ(t->screen().RowText(4, 9, 13) == "Olipa", to_screen) << to_screen;
  }
}

TEST(GenerationRunTest, IndentsTheTitleByHalfWhatTheScreenWidthLeaves) {
  struct Case {
    int title_length;
    int indent;
  };
  // The width is 80 here. A title of 21 leaves 59, halved down to 29; 78 leaves 2 and gives 1; 79
  // leaves 1 and gives 0. At 100 the half is -10, which TitleIndent raises to 0.
  const Case cases[] = {{21, 29}, {78, 1}, {79, 0}, {100, 0}};
  for (const Case& c : cases) {
    auto t = MakeTestProgram();
    t->p.settings.ToPrinter = true;
    t->p.store.Title.Assign(std::string(c.title_length, 'T'));
    // Short enough to stay in the pending line, so the printer has received nothing but the title
    // when it is checked.
    t->p.store.OpeningLine.Assign("x ");
    ProgramOutputs outputs(t->p);
    StartRun(t->p, outputs.Fanout());
    EXPECT_EQ(t->lst.Bytes(),
              std::string(c.indent, ' ') + std::string(t->p.store.Title.View()) + "\n\r\n")
        << c.title_length;
    EXPECT_EQ(t->p.run.Line.View(), "        x ");  // LeftMargin + 5 blanks, then the phrase
  }
}

TEST(GenerationRunTest, FinishRunPushesOutThePendingLine) {
  struct Case {
    const char* what;
    std::string pending;
    std::vector<std::string> written;
  };
  // LineWidth is 75 here, and the flush composes ScreenWidth + 1 = 81 blanks.
  const std::string blank_line(75, ' ');
  const std::string long_line = "   " + std::string(64, 'a') + " ";  // 68 characters
  // The written lines are 75 long: 8 + 67 in the first case, 68 + 7 in the second.
  const Case cases[] = {
      {"a short line is padded to LineWidth", "   lyhyt ", {"   lyhyt" + std::string(67, ' ')}},
      {"68 characters or more add a line of blanks",
       long_line,
       {long_line + std::string(7, ' '), blank_line}},
      {"only the leading blanks: a line of blanks", "       ", {blank_line}},
  };
  for (const Case& c : cases) {
    auto t = MakeTestProgram();
    t->p.settings.ToPrinter = true;
    t->p.settings.ParagraphLength = 1;
    // With ParagraphLength 1 a paragraph is four slots, so a start at 3 would bring the flush to 4
    // and onto a break.
    t->p.run.PhraseCounter = 4;  // 5 after the flush: no paragraph break
    // StartRun is left out; the pending line is set directly to what a run could have left.
    t->p.run.Line.Assign(c.pending);
    t->p.store.Ending.Assign("Loppu");
    ProgramOutputs outputs(t->p);
    FinishRun(t->p, outputs.Fanout());
    std::string expected;
    for (const std::string& line : c.written) expected += line + "\r\n";
    expected += "\n\r\n" + std::string(40, ' ') + "Loppu\n\n\n\n\r\n";
    EXPECT_EQ(t->lst.Bytes(), expected) << c.what;
    EXPECT_EQ(t->p.run.PhraseCounter, 5) << c.what;
  }
}

TEST(GenerationRunTest, RefusesALineWidthWithoutRoomForAWord) {
  auto t = MakeSmallRun();
  t->p.settings.LeftMargin = 25;
  // The least width accepted would be 25 + 6 = 31: the first line's 30 blanks and a one-letter
  // word.
  t->p.settings.LineWidth = 30;  // below LeftMargin + 6
  const platform::TempFolder folder("vorkel_gen_");
  ASSERT_TRUE(folder.Made());
  const std::string path = folder.PathOf("EI.TXT");
  t->p.DiskFile.Assign(path);
  t->p.settings.ToDisk = true;
  // Text put on the screen beforehand shows whether the refusal really comes before ClearScreen.
  t->console.GoTo(1, 5);
  t->console.Write("päävalikko"_cp);
  const RunOutcome outcome = RunGeneration(t->p);
  EXPECT_EQ(outcome, RunOutcome::kRefusedLineWidth);
  EXPECT_EQ(RunMessage(outcome), kNarrowMessage);  // told by the caller, not by the run
  EXPECT_EQ(t->screen().RowText(5, 1, 10), std::string("päävalikko"_cp));  // not cleared
  EXPECT_EQ(t->screen().RowText(23), std::string(80, ' '));
  EXPECT_EQ(t->clock.ElapsedMs(), 0);
  // The file is created in StartRun, which a refused run does not reach.
  EXPECT_EQ(access(path.c_str(), F_OK), -1);
  EXPECT_EQ(t->clock.Readings(), 0);  // nothing picked
}

TEST(GenerationRunTest, RunsAtLeastOneSentenceAndCountsSlotsIn32Bits) {
  struct Case {
    std::int16_t sentence_count;
    std::int32_t batch_sentence_count;
    int picks;
  };
  // Hundredths 1 rolls 56: no statements, so 4 x sentences - 1 picks.
  const Case cases[] = {
      {0, 0, 3},
      {-3, 0, 3},
      {1, 0, 3},
      {32767, 0, 4 * 32767 - 1},
      {6, 40000, 4 * 40000 - 1},  // a batch run's count goes past 16 bits
  };
  for (const Case& c : cases) {
    auto t = MakeSmallRun();
    t->p.settings.SentenceCount = c.sentence_count;
    t->p.settings.BatchSentenceCount = c.batch_sentence_count;
    // One fixed value for all readings. A statement would use two slots for one pick and make the
    // count of readings smaller than the formula.
    t->clock.SetHundredths(1);
    RunGeneration(t->p);
    EXPECT_EQ(t->clock.Readings(), c.picks) << c.sentence_count;
    EXPECT_EQ(t->p.run.PhraseCounter, 0);
  }
}

TEST(GenerationRunTest, ReportsADiskFileThatCannotBeWrittenAndFinishesTheRun) {
  const platform::TempFolder folder("vorkel_gen_");
  ASSERT_TRUE(folder.Made());
  // Kept in a variable of its own because paths holds a pointer into it for the whole loop.
  const std::string missing_folder = folder.PathOf("puuttuu/TULOS.TXT");
  // The two fail at different points: the missing folder when the file is created, /dev/full when
  // it opens but writes find no space.
  const char* paths[] = {missing_folder.c_str(), "/dev/full"};
  for (const char* path : paths) {
    auto t = MakeSmallRun();
    t->p.settings.ToPrinter = true;
    t->p.DiskFile.Assign(path);
    t->p.settings.ToDisk = true;
    const RunOutcome outcome = RunGeneration(t->p);
    // Neither name leads to the phrase file, so the outcome is the plain disk failure.
    EXPECT_EQ(outcome, RunOutcome::kDiskFailed) << path;
    EXPECT_EQ(RunMessage(outcome), screen_texts::kDiskFailed);
    EXPECT_NE(t->lst.Bytes().find("Loppu."), std::string::npos) << path;  // the printer got it all
  }
}

// The loop in RunGeneration ends only when PhraseCounter reaches the slots, so a pick from an
// empty section must still move the counter on, or the run would never return.
TEST(GenerationRunTest, ARunOnAnEmptyStoreEnds) {
  auto t = MakeTestProgram();  // as after a failed load: every section empty
  t->p.store.SectionNo = 1;
  t->p.store.OpeningLine.Assign(" ");
  EXPECT_EQ(RunGeneration(t->p), RunOutcome::kDone);
  // Zero because RunGeneration resets the counter at its end, not because no slots were counted.
  EXPECT_EQ(t->p.run.PhraseCounter, 0);
}

}  // namespace
}  // namespace vorkel

#include "compose/generation_run.h"

#include <algorithm>
#include <string_view>

#include "compose/line_composer.h"
#include "compose/pick_ahead.h"
#include "compose/run_outputs.h"
#include "phrases/module_picker.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr int kFirstLineIndent = 5;  // one more than a paragraph's first line
constexpr std::string_view kLineWidthMessage = "Rivin leveys ei riitä: muuta marginaaleja"_cp;
constexpr std::string_view kDiskFailedMessage = "*** Tulostustiedostoon ei voitu kirjoittaa ***"_cp;
constexpr std::string_view kPhraseFileMessage = "Tulostustiedosto ei voi olla lausetiedosto"_cp;

ShortString Blanks(int count) {
  ShortString blanks;
  blanks.AppendRepeated(' ', count);
  return blanks;
}

// (ScreenWidth - length) / 2 truncated toward zero; none when below 1.
int TitleIndent(const Program& p) {
  return std::max(0, (p.settings.ScreenWidth - p.store.Title.Length()) / 2);
}

int EndingIndent(const Program& p) {
  return p.settings.ScreenWidth / 2;
}

// A run's first line holds LeftMargin + 5 blanks and must still take a one-letter word.
bool LineWidthTooNarrow(const Program& p) {
  return p.settings.LineWidth < p.settings.LeftMargin + 6;
}

// At least one sentence; slots counted in 32 bits so every count up to 32767 ends, and a batch
// run's count up to a million.
std::int32_t RunSlots(const Program& p) {
  const std::int32_t sentences =
      p.settings.BatchSentenceCount > 0 ? p.settings.BatchSentenceCount : p.settings.SentenceCount;
  return 4 * std::max<std::int32_t>(1, sentences);
}

// The pick made ahead, where the run has them, else made now; the same either way.
[[gnu::always_inline]] inline void TakePick(Program& p) {
  if (p.PicksAhead != nullptr) return ApplyPick(p.PicksAhead->Next(), p.store, p.run);
  PickModule(p);
}

}  // namespace

std::string_view RunMessage(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kRefusedLineWidth:
      return kLineWidthMessage;
    case RunOutcome::kDiskFailed:
      return kDiskFailedMessage;
    case RunOutcome::kRefusedPhraseFile:
      return kPhraseFileMessage;
    case RunOutcome::kDone:
      break;
  }
  return {};
}

RunOutcome RunGeneration(Program& p) {
  if (LineWidthTooNarrow(p)) return RunOutcome::kRefusedLineWidth;
  p.console.ClearScreen();
  ProgramOutputs outputs(p);
  StartRun(p, outputs.Fanout());
  const std::int32_t slots = RunSlots(p);
  {
    const PickAhead::During ahead(p.PicksAhead, p, slots);
    while (p.run.PhraseCounter < slots) {
      TakePick(p);
      ExtractModule(p);
      if (p.Picks != nullptr) {
        const std::string_view text = p.run.PhraseText();
        p.Picks->Picked(p.store.SectionNo, p.run.ModuleNo, p.run.Capitalize,
                        text.substr(0, text.size() - 1));
      }
      ComposePhrase(p, outputs.Fanout());
    }
  }
  FinishRun(p, outputs.Fanout());
  p.run.CopyHeldTexts();  // the store may change before they are read
  const bool disk_failed = p.settings.ToDisk && p.run.DiskFailed;
  p.run.PhraseCounter = 0;
  p.store.SectionNo = 1;
  p.store.OpenedSinceLoad = true;
  if (!disk_failed) return RunOutcome::kDone;
  // A name that has come to lead to the phrase file since it was given.
  return p.DiskFile.RefusedAsGuarded() ? RunOutcome::kRefusedPhraseFile : RunOutcome::kDiskFailed;
}

ShortString OpeningPhrase(const PhraseStore& store) {
  return store.OpenedSinceLoad ? store.FirstPhrase : store.OpeningLine;
}

void StartRun(Program& p, RunOutputs& outputs) {
  p.run.DiskFailed = false;
  p.run.Phrase() = OpeningPhrase(p.store);
  if (DiskSink* disk = outputs.Disk()) disk->Create();
  outputs.WriteTitle(p.store.Title, TitleIndent(p));
  p.run.Line.Clear();
  p.run.Line.AppendRepeated(' ', p.settings.LeftMargin + kFirstLineIndent);
  p.run.LineAscii = true;
  ComposePhrase(p, outputs);
}

void FinishRun(Program& p, RunOutputs& outputs) {
  p.run.Phrase() = Blanks(p.settings.ScreenWidth + 1);  // pushes out the pending line
  ComposePhrase(p, outputs);
  outputs.WriteEnding(p.store.Ending, EndingIndent(p));
  if (DiskSink* disk = outputs.Disk()) disk->Close();
}

}  // namespace vorkel

#include "dialogs/file_names_dialog.h"

#include "phrases/loader.h"
#include "platform/cp437.h"
#include "shell/console_routines.h"
#include "shell/program.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr int kPromptRow = 23;
constexpr int kInputEntryColumn = 55;
constexpr int kOutputEntryColumn = 56;
constexpr int kNameFieldColumn = 58;  // the phrase file name on the main screen
constexpr int kNameFieldRow = 12;
constexpr int kNameFieldWidth = 16;
constexpr int kFailedLoadPauseMs = 1200;

void UpperCaseFirstLetter(ShortString& name) {
  if (!name.Empty() && name.At(1) >= 'a' && name.At(1) <= 'z') {
    name.At(1) = static_cast<char>(name.At(1) - 'a' + 'A');
  }
}

void ShowInputFileName(Program& p) {
  p.console.NormalIntensity();
  p.console.GoTo(kNameFieldColumn, kNameFieldRow);
  WriteBlanks(p, kNameFieldWidth);
  p.console.GoTo(kNameFieldColumn, kNameFieldRow);
  p.console.Write(p.settings.InputFileName.View());
}

// Asks until a file loads or the entry is empty (the name as it was is kept).
void AskInputFile(Program& p) {
  Settings& settings = p.settings;
  for (;;) {
    WriteCentered(p, kPromptRow, "Anna uusi syöttötiedosto"_cp);
    p.console.GoTo(kInputEntryColumn, kPromptRow);
    settings.PrevInputFileName = settings.InputFileName;
    p.console.ReadLine(settings.InputFileName, kFileNameLength);
    if (settings.InputFileName.Empty()) {
      settings.InputFileName = settings.PrevInputFileName;
      return;
    }
    UpperCaseFirstLetter(settings.InputFileName);
    ShowInputFileName(p);
    ResetStore(p);
    if (LoadPhraseFile(p) == kLoaded) return;
    p.console.Delay(kFailedLoadPauseMs);  // the loader's message stays meanwhile
  }
}

void AskOutputFile(Program& p) {
  Settings& settings = p.settings;
  WriteCentered(p, kPromptRow, "Anna tulostustiedoston nimi"_cp);
  p.console.GoTo(kOutputEntryColumn, kPromptRow);
  p.console.ReadLine(settings.OutputFileName, kFileNameLength);
  if (settings.OutputFileName.Empty()) {
    settings.ToDisk = false;
    return;
  }
  UpperCaseFirstLetter(settings.OutputFileName);
  p.DiskFile.Assign(settings.OutputFileName.View());
  settings.ToDisk = true;
}

}  // namespace

void FileNamesDialog(Program& p) {
  AskInputFile(p);
  AskOutputFile(p);
}

}  // namespace vorkel

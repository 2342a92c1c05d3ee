#include "dialogs/file_names_dialog.h"

#include "phrases/loader.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "program/console_routines.h"
#include "program/program.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr int kInputEntryColumn = 55;
constexpr int kOutputEntryColumn = 56;
constexpr int kFailedLoadPauseMs = 1200;

// A DOS name holds no blank: blanks typed around it are dropped.
void TrimBlanks(ShortString& name) {
  const std::string_view text = name.View();
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return name.Clear();
  name.Assign(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// Asks until a file loads or the entry is empty (the name as it was is kept).
void AskInputFile(Program& p) {
  Settings& settings = p.settings;
  for (;;) {
    WriteCentered(p, kMessageRow, "Anna uusi syöttötiedosto"_cp);
    p.console.GoTo(kInputEntryColumn, kMessageRow);
    settings.PrevInputFileName = settings.InputFileName;
    p.console.ReadLine(settings.InputFileName, kFileNameLength);
    TrimBlanks(settings.InputFileName);
    if (settings.InputFileName.Empty()) {
      settings.InputFileName = settings.PrevInputFileName;
      return;
    }
    UpperCaseFirstLetter(settings.InputFileName);
    p.MainScreen->ShowInputFileName();
    if (LoadPhraseFile(p).Loaded()) return;
    p.console.Delay(kFailedLoadPauseMs);  // the loader's message stays meanwhile
  }
}

void AskOutputFile(Program& p) {
  Settings& settings = p.settings;
  WriteCentered(p, kMessageRow, "Anna tulostustiedoston nimi"_cp);
  p.console.GoTo(kOutputEntryColumn, kMessageRow);
  p.console.ReadLine(settings.OutputFileName, kFileNameLength);
  TrimBlanks(settings.OutputFileName);
  if (settings.OutputFileName.Empty()) {
    settings.ToDisk = false;
    return;
  }
  UpperCaseFirstLetter(settings.OutputFileName);
  p.DiskFile.Assign(platform::SystemNameOf(settings.OutputFileName.View()).View());
  settings.ToDisk = true;
}

}  // namespace

void FileNamesDialog(Program& p) {
  AskInputFile(p);
  AskOutputFile(p);
}

}  // namespace vorkel

#include "dialogs/file_names_dialog.h"

#include "phrases/loader.h"
#include "platform/file_names.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr int kInputEntryColumn = 55;
constexpr int kOutputEntryColumn = 56;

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
    p.MainScreen->ShowEntryPrompt("Anna uusi syöttötiedosto"_cp, kInputEntryColumn);
    settings.PrevInputFileName = settings.InputFileName;
    p.console.ReadLine(settings.InputFileName, kFileNameLength);
    TrimBlanks(settings.InputFileName);
    if (settings.InputFileName.Empty()) {
      settings.InputFileName = settings.PrevInputFileName;
      return;
    }
    const ShortString typed = settings.InputFileName;
    UpperCaseFirstLetter(settings.InputFileName);
    settings.InputFileArgument = {settings.InputFileName,
                                  platform::SystemNameOf(settings.InputFileName.View()),
                                  platform::SystemNameOf(typed.View())};
    p.MainScreen->ShowInputFileName();
    if (LoadPhraseFile(p).Loaded()) return;
    p.console.Delay(kMessagePauseMs);  // the loader's message stays meanwhile
  }
}

// Asks until a name is given that is not the phrase file, or none (no disk output). An existing
// file of any case of the name is the one written, as on a file system that ignored case.
void AskOutputFile(Program& p) {
  Settings& settings = p.settings;
  for (;;) {
    p.MainScreen->ShowEntryPrompt("Anna tulostustiedoston nimi"_cp, kOutputEntryColumn);
    p.console.ReadLine(settings.OutputFileName, kFileNameLength);
    TrimBlanks(settings.OutputFileName);
    if (settings.OutputFileName.Empty()) {
      settings.ToDisk = false;
      return;
    }
    const ShortString typed = settings.OutputFileName;
    UpperCaseFirstLetter(settings.OutputFileName);
    const ShortString path =
        platform::NameOnDisk(platform::SystemNameOf(settings.OutputFileName.View()).View(),
                             platform::SystemNameOf(typed.View()).View());
    if (!platform::SameFile(path.View(), p.PhraseFile.Name())) {
      p.DiskFile.Assign(path.View());
      settings.ToDisk = true;
      return;
    }
    p.MainScreen->ShowPausedMessage("Tulostustiedosto ei voi olla lausetiedosto"_cp);
  }
}

}  // namespace

void FileNamesDialog(Program& p) {
  AskInputFile(p);
  AskOutputFile(p);
}

}  // namespace vorkel

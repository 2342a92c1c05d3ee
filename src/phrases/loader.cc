#include "phrases/loader.h"

#include <cstdio>

#include "phrases/phrase_reader.h"
#include "platform/data_files.h"
#include "platform/file_names.h"
#include "platform/interrupt.h"
#include "program/module_index.h"
#include "program/program.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr std::string_view kNotFoundMessage = "Syöttötiedostoa ei löytynyt"_cp;
constexpr std::string_view kRefusalMessage = "Virheellinen syöttötiedosto, rivi "_cp;

// Keeps the error that comes first in the file; the warnings are the check's.
class FirstError final : public FindingSink {
 public:
  void Take(const Finding& finding) override {
    if (finding.severity != Severity::kError) return;
    if (!found_ || finding.place < first_.place) first_ = finding;
    found_ = true;
  }
  bool Found() const { return found_; }
  const Finding& First() const { return first_; }

 private:
  bool found_ = false;
  Finding first_;
};

// The reader's progress, section by section, on the main screen.
class ProgressShown final : public ReadObserver {
 public:
  explicit ProgressShown(MainScreenSink& main_screen) : main_screen_(main_screen) {}
  void Progress(int section, std::int16_t count, std::int16_t position) override {
    main_screen_.ShowLoadProgress(section, count, position);
  }

 private:
  MainScreenSink& main_screen_;
};

// Shows a failed load's message and leaves the store empty, as after ResetStore. A load that
// failed because a signal came ends the program as the signal asks, never as a missing file.
LoadResult Fail(Program& p, const LoadResult& result) {
  platform::ThrowIfInterrupted();
  ResetStore(p.store);
  p.MainScreen->ShowMessage(LoadMessage(result).View());
  return result;
}

}  // namespace

ShortString LoadMessage(const LoadResult& result) {
  if (result.status == LoadStatus::kNotFound) return ShortString(kNotFoundMessage);
  ShortString message;
  if (result.status != LoadStatus::kRefused) return message;
  char digits[24];
  const int length =
      std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(result.line));
  message.Assign(kRefusalMessage);
  message.Append(std::string_view(digits, static_cast<std::size_t>(length)));
  message.Append(": ");
  message.Append(result.reason.View());
  return message;
}

ShortString PhraseFilePath(std::string_view shown, std::string_view typed) {
  if (platform::SameIgnoringCase(shown, kDefaultPhraseFileName)) {
    return platform::FindDataFile(shown, typed);
  }
  return platform::NameOnDisk(shown, typed);
}

LoadResult LoadPhraseFile(Program& p) {
  platform::TextFile& file = p.PhraseFile;
  const Settings& settings = p.settings;
  const platform::GivenFileName& given = settings.InputFileArgument;
  const ShortString shown = platform::SystemNameOf(settings.InputFileName, given);
  const ShortString typed =
      settings.InputFileName == given.name && !given.typed.Empty() ? given.typed : shown;
  // The name shown stays as it is; the file may have another case of it, and the default file
  // may be the installed copy.
  file.Assign(PhraseFilePath(shown.View(), typed.View()).View());
  file.Reset();
  if (file.IoResult() != 0) return Fail(p, {LoadStatus::kNotFound, 0, {}});
  FirstError error;
  ProgressShown progress(*p.MainScreen);
  const ReadResult read = ReadPhraseFile(file, p.LoadingStore, error, &progress);
  if (!read.readable) return Fail(p, {LoadStatus::kNotFound, 0, {}});
  if (error.Found()) {
    return Fail(p, {LoadStatus::kRefused, error.First().place.line, error.First().reason});
  }
  p.store = p.LoadingStore;
  for (int n = 1; n <= kSectionCount; ++n) IndexModules(p.store, n);
  return {};
}

}  // namespace vorkel

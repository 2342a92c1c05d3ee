#include "phrases/check.h"

#include <algorithm>
#include <memory>

#include "phrases/language_check.h"
#include "phrases/phrase_reader.h"
#include "phrases/phrase_warnings.h"
#include "platform/text_file.h"

namespace vorkel {
namespace {

class FindingList final : public FindingSink {
 public:
  explicit FindingList(std::vector<Finding>& findings) : findings_(findings) {}
  void Take(const Finding& finding) override { findings_.push_back(finding); }

 private:
  std::vector<Finding>& findings_;
};

// Tells what the reader meets to two observers.
class BothObservers final : public ReadObserver {
 public:
  BothObservers(ReadObserver& first, ReadObserver& second) : first_(first), second_(second) {}
  void Form(const platform::TextForm& form) override {
    first_.Form(form);
    second_.Form(form);
  }
  void Header(const platform::ShortString& title, const platform::ShortString& ending,
              const platform::ShortString& opening, int lines) override {
    first_.Header(title, ending, opening, lines);
    second_.Header(title, ending, opening, lines);
  }
  void PrefaceText(Place place) override {
    first_.PrefaceText(place);
    second_.PrefaceText(place);
  }
  void Module(int section, int first, std::string_view text, Place start) override {
    first_.Module(section, first, text, start);
    second_.Module(section, first, text, start);
  }
  void Remark(std::string_view text, Place place) override {
    first_.Remark(text, place);
    second_.Remark(text, place);
  }
  void Dropped(DroppedText what, Place place) override {
    first_.Dropped(what, place);
    second_.Dropped(what, place);
  }
  void Finished(const PhraseStore& store) override {
    first_.Finished(store);
    second_.Finished(store);
  }

 private:
  ReadObserver& first_;
  ReadObserver& second_;
};

// The modules of a section that can be chosen: all of them, but at most 151.
std::int32_t ChoosableModules(std::int32_t modules) {
  return std::min<std::int32_t>(modules, kCandidates);
}

// The distinct texts of sections of the given sizes at the default share of statements:
// sentences T1 x T2 x T3 x T4 and statements T2 x T3 x T4, counting the modules that can be
// chosen.
std::uint64_t DistinctTexts(const std::array<std::int32_t, kSectionCount>& modules) {
  std::uint64_t statements = 1;
  for (int n = 1; n < kSectionCount; ++n) {
    statements *=
        static_cast<std::uint64_t>(ChoosableModules(modules[static_cast<std::size_t>(n)]));
  }
  return static_cast<std::uint64_t>(ChoosableModules(modules[0])) * statements + statements;
}

}  // namespace

int PhraseFileCheck::Count(Severity severity) const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(),
                    [severity](const Finding& f) { return f.severity == severity; }));
}

void PhraseFileCheck::SortFindings() {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.place < b.place; });
}

PhraseFileCheck CheckPhraseFile(std::string_view path, platform::FinnishChecker* finnish) {
  PhraseFileCheck check;
  // A path longer than a file handle holds would open another file: none such is read.
  if (path.size() > platform::ShortString::kCapacity) {
    check.readable = false;
    return check;
  }
  const auto file = std::make_unique<platform::TextFile>();
  file->Assign(path);
  file->Reset();
  if (file->IoResult() != 0) {
    check.readable = false;
    check.system_error = file->SystemError();
    return check;
  }
  const auto store = std::make_unique<PhraseStore>();
  FindingList findings(check.findings);
  PhraseWarnings warnings(path, findings);
  LanguageTexts language;
  BothObservers observers(warnings, language);
  // The texts are gathered only for a checker to read.
  ReadObserver* observer = finnish != nullptr ? static_cast<ReadObserver*>(&observers) : &warnings;
  SilentMainScreen no_screen;
  const ReadResult read = ReadPhraseFile(*file, path, *store, findings, no_screen, observer);
  check.readable = read.readable;
  if (!read.readable) check.system_error = file->SystemError();
  check.modules = read.modules;
  const bool loads = check.Count(Severity::kError) == 0;
  if (finnish != nullptr && read.readable) {
    CheckSpelling(language.Texts(), *finnish, path, findings);
    // The sentences of a file that does not load are none the generator would make.
    if (loads) CheckGrammar(language.Texts(), *finnish, path, findings);
  }
  if (loads) check.texts = DistinctTexts(check.modules);
  check.SortFindings();
  return check;
}

}  // namespace vorkel

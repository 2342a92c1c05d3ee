#include "phrases/check.h"

#include <algorithm>
#include <memory>

#include "phrases/language_check.h"
#include "phrases/phrase_reader.h"
#include "phrases/phrase_warnings.h"
#include "platform/memory_file.h"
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

// Tells what the reader meets to each of its observers.
class ObserverList final : public ReadObserver {
 public:
  void Add(ReadObserver& observer) { observers_.push_back(&observer); }
  void Form(const platform::TextForm& form) override {
    for (ReadObserver* o : observers_) o->Form(form);
  }
  void Header(const platform::ShortString& title, const platform::ShortString& ending,
              const platform::ShortString& opening, int lines) override {
    for (ReadObserver* o : observers_) o->Header(title, ending, opening, lines);
  }
  void SectionMark(int section, Place place) override {
    for (ReadObserver* o : observers_) o->SectionMark(section, place);
  }
  void PrefaceText(Place place) override {
    for (ReadObserver* o : observers_) o->PrefaceText(place);
  }
  void Module(int section, int first, std::string_view text, Place start) override {
    for (ReadObserver* o : observers_) o->Module(section, first, text, start);
  }
  void Progress(int section, std::int16_t count, std::int16_t position) override {
    for (ReadObserver* o : observers_) o->Progress(section, count, position);
  }
  void Remark(std::string_view text, Place place) override {
    for (ReadObserver* o : observers_) o->Remark(text, place);
  }
  void Dropped(DroppedText what, Place place) override {
    for (ReadObserver* o : observers_) o->Dropped(what, place);
  }
  void Finished(const PhraseStore& store) override {
    for (ReadObserver* o : observers_) o->Finished(store);
  }

 private:
  std::vector<ReadObserver*> observers_;
};

// Keeps where each module and section mark stands.
class PlaceList final : public ReadObserver {
 public:
  explicit PlaceList(PhraseFileCheck& check) : check_(check) {}
  void SectionMark(int section, Place place) override {
    check_.section_marks[static_cast<std::size_t>(section - 1)] = place;
  }
  void Module(int section, int first, std::string_view text, Place start) override {
    check_.module_places.push_back({section, first, start, PlaceIn(start, text, text.size()), 0});
  }

 private:
  PhraseFileCheck& check_;
};

// Counts the candidates that reach each module of a file that loads, from the store's index.
void CountReaches(const PhraseStore& store, std::vector<ModulePlace>& places) {
  for (ModulePlace& place : places) {
    const ModuleIndex& index = store.Modules[place.section];
    if (index.BuiltForLength != store.SectionLength[place.section]) continue;
    for (int n = 0; n <= std::min<int>(index.BuiltForCount, kMaxModules); ++n) {
      if (index.Span[n].First == place.first) ++place.reached_by;
    }
  }
}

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

namespace {

// The file at path.
PhraseFileCheck CheckFileAt(std::string_view path, platform::FinnishChecker* finnish,
                            const AcceptedWords* accepted) {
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
  PhraseWarnings warnings(findings);
  LanguageTexts language;
  PlaceList places(check);
  ObserverList observers;
  observers.Add(warnings);
  observers.Add(places);
  // The texts are gathered only for a checker to read.
  if (finnish != nullptr) observers.Add(language);
  const ReadResult read = ReadPhraseFile(*file, *store, findings, &observers);
  check.readable = read.readable;
  if (!read.readable) check.system_error = file->SystemError();
  check.modules = read.modules;
  const bool loads = check.Count(Severity::kError) == 0;
  // An error elsewhere hides no finding of the modules that were read.
  if (finnish != nullptr && read.readable) {
    CheckSpelling(language.Texts(), *finnish, findings, accepted);
    CheckGrammar(language.Texts(), *finnish, findings);
  }
  if (loads) {
    check.texts = DistinctTexts(check.modules);
    CountReaches(*store, check.module_places);
  }
  check.SortFindings();
  return check;
}

}  // namespace

PhraseFileCheck CheckPhraseFile(std::string_view path, platform::FinnishChecker* finnish,
                                const AcceptedWords* accepted) {
  return CheckFileAt(path, finnish, accepted);
}

PhraseFileCheck CheckPhraseText(std::string_view bytes, platform::FinnishChecker* finnish,
                                const AcceptedWords* accepted) {
  const platform::MemoryFile held(bytes);
  if (held.Path().empty()) {
    PhraseFileCheck check;
    check.readable = false;
    check.system_error = held.SystemError();
    return check;
  }
  return CheckFileAt(held.Path(), finnish, accepted);
}

}  // namespace vorkel

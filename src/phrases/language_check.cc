#include "phrases/language_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "phrases/random.h"
#include "platform/option_scanner.h"
#include "program/phrase_format.h"
#include "program/settings.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

constexpr std::size_t kSuggestionsShown = 3;
constexpr std::size_t kLongestWordShown = 60;
// Whole sentences and statements drawn at random beside each module's own sentence; a fixed seed,
// so a file gives the same findings every time.
constexpr int kSampledTexts = 60;
constexpr std::uint32_t kSampleSeed = 1;

// Where a character of a made text stands in the file: which file text, and where in it.
struct Origin {
  int text = 0;
  std::size_t offset = 0;
};

// A text as the generator writes it, each character traced back to the file.
struct MadeText {
  std::string text;
  std::vector<Origin> origins;
};

// The file's texts in one list: the title, the ending and line 3, then the modules of T1..T4.
class TextList {
 public:
  explicit TextList(const PhraseFileTexts& file) {
    texts_ = {&file.title, &file.ending, &file.opening};
    for (std::size_t s = 0; s < file.sections.size(); ++s) {
      first_[s] = static_cast<int>(texts_.size());
      for (const FileText& module : file.sections[s]) texts_.push_back(&module);
      count_[s] = static_cast<int>(file.sections[s].size());
    }
  }

  int Size() const { return static_cast<int>(texts_.size()); }
  const FileText& At(int index) const { return *texts_[static_cast<std::size_t>(index)]; }
  static constexpr int kOpening = 2;
  // Module m (from 0) of section s (from 0); -1 when the section has no module m.
  int Module(std::size_t s, int m) const { return m < count_[s] ? first_[s] + m : -1; }
  int ModuleCount(std::size_t s) const { return count_[s]; }

 private:
  std::vector<const FileText*> texts_;
  std::array<int, kSectionCount> first_{};
  std::array<int, kSectionCount> count_{};
};

// In line 3 and the modules a "+" joins the words around it (the title and the ending are
// written as they are); a line end (CR LF one) or a tab separates words.
void AppendAsWritten(MadeText& made, const TextList& texts, int index) {
  const std::string_view text = texts.At(index).text;
  const bool joins = index >= TextList::kOpening;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    const char c = text[offset];
    if ((joins && c == kJoin) || (c == '\n' && offset > 0 && text[offset - 1] == '\r')) continue;
    made.text += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    made.origins.push_back({index, offset});
  }
}

// A sentence or a statement of the given file texts, each followed by the generator's blank.
MadeText MakeText(const TextList& texts, const std::vector<int>& indexes, bool statement) {
  MadeText made;
  for (const int index : indexes) {
    if (index < 0) continue;
    AppendAsWritten(made, texts, index);
    made.text += ' ';
    made.origins.push_back({index, texts.At(index).text.size()});
  }
  // The blank after the last module would open a new sentence for the checker.
  while (!made.text.empty() && made.text.back() == ' ') {
    made.text.pop_back();
    made.origins.pop_back();
  }
  // A statement begins with its subject, its first letter upper-cased as the generator does.
  if (statement && !made.text.empty()) {
    made.text[0] = static_cast<char>(platform::UpperCaseAscii(made.text[0]));
  }
  return made;
}

// Where a character of a file text stands.
Place PlaceOf(const TextList& texts, Origin origin) {
  const FileText& file_text = texts.At(origin.text);
  return PlaceIn(file_text.start, file_text.text, origin.offset);
}

// Whether the file's own rules tell this fault already: a module beginning a sentence in lower
// case, a sentence without its end, a blank before "$" doubling the generator's.
bool ToldByTheRules(const TextList& texts, const platform::GrammarFinding& found, Origin origin) {
  const std::string_view text = texts.At(origin.text).text;
  const bool module = origin.text > TextList::kOpening;
  switch (found.fault) {
    case platform::GrammarFault::kNoSentenceEnd:
      return true;
    case platform::GrammarFault::kNoCapital:
      return module && origin.offset == text.find_first_not_of(kBlankSpace);
    case platform::GrammarFault::kExtraBlank:
      return module && text.ends_with(' ') && origin.offset > text.find_last_not_of(' ');
    default:
      return false;
  }
}

class Warner {
 public:
  explicit Warner(FindingSink& findings) : findings_(findings) {}
  void Warn(Place place, std::string_view reason, std::int32_t length = 0, Fix fix = Fix::kNone) {
    Finding finding{place, Severity::kWarning, {}};
    finding.reason.Assign(reason);
    finding.length = length;
    finding.fix = fix;
    findings_.Take(finding);
  }

 private:
  FindingSink& findings_;
};

// The word as the warning shows it: a long one cut, so that the suggestions still fit.
std::string ShownWord(std::string_view word) {
  if (word.size() <= kLongestWordShown) return std::string(word);
  return std::string(word.substr(0, kLongestWordShown)) + "...";
}

std::string UnknownWordReason(std::string_view word, const std::vector<std::string>& suggestions) {
  std::string reason = "tuntematon sana " + platform::Quoted(ShownWord(word));
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    reason += i == 0 ? " (" : ", ";
    reason += suggestions[i];
  }
  if (!suggestions.empty()) reason += "?)";
  return reason;
}

void SpellWords(const TextList& texts, platform::FinnishChecker& checker,
                const AcceptedWords* accepted, Warner& warner) {
  std::map<std::string, platform::Spelling, std::less<>> known;  // each word asked once
  for (int index = 0; index < texts.Size(); ++index) {
    MadeText made;
    AppendAsWritten(made, texts, index);
    for (const platform::TextSpan& span : checker.Words(made.text)) {
      const std::string_view word = std::string_view(made.text).substr(span.start, span.length);
      if (accepted != nullptr && accepted->Accepts(word)) continue;
      auto found = known.find(word);
      if (found == known.end()) {
        found = known.emplace(word, checker.Spell(word, kSuggestionsShown)).first;
      }
      if (found->second.known) continue;
      // The word's characters in the file, joins among them, when it stands on one line.
      const Place first = PlaceOf(texts, made.origins[span.start]);
      const Place last = PlaceOf(texts, made.origins[span.start + span.length - 1]);
      warner.Warn(
          first, UnknownWordReason(word, found->second.suggestions),
          last.line == first.line ? static_cast<std::int32_t>(last.column - first.column + 1) : 0,
          Fix::kRespell);
    }
  }
}

// Sentence k takes module k of each section (counted round), statement k likewise from T2 on, so
// every module stands in both; then line 3 before the first modules, and a sample of whole texts.
std::vector<std::pair<std::vector<int>, bool>> GrammarContexts(const TextList& texts) {
  std::vector<std::pair<std::vector<int>, bool>> contexts;
  int most = 0;
  for (std::size_t s = 0; s < kSectionCount; ++s) most = std::max(most, texts.ModuleCount(s));
  auto modules = [&texts](std::size_t from, auto pick) {
    std::vector<int> indexes;
    for (std::size_t s = from; s < kSectionCount; ++s) {
      const int count = texts.ModuleCount(s);
      indexes.push_back(count == 0 ? -1 : texts.Module(s, pick(count)));
    }
    return indexes;
  };
  for (int k = 0; k < most; ++k) {
    const auto round = [k](int count) { return k % count; };
    contexts.emplace_back(modules(0, round), false);
    contexts.emplace_back(modules(1, round), true);
  }
  std::vector<int> opening = modules(0, [](int) { return 0; });
  opening[0] = TextList::kOpening;
  contexts.emplace_back(opening, false);

  std::uint32_t seed = kSampleSeed;
  const int statement_percent = kSettingLimits.StatementPercent.usual;
  for (int n = 0; n < kSampledTexts; ++n) {
    const bool statement = Random(seed, 100) < statement_percent;
    const auto random = [&seed](int count) {
      return Random(seed, static_cast<std::uint16_t>(count));
    };
    contexts.emplace_back(modules(statement ? 1 : 0, random), statement);
  }
  return contexts;
}

void CheckSentences(const TextList& texts, platform::FinnishChecker& checker, Warner& warner) {
  std::set<std::pair<int, int>> told;  // (file text, kind)
  for (const auto& [indexes, statement] : GrammarContexts(texts)) {
    const MadeText made = MakeText(texts, indexes, statement);
    if (made.text.empty()) continue;
    for (const platform::GrammarFinding& found : checker.CheckGrammar(made.text)) {
      const Origin origin = made.origins[std::min(found.span.start, made.origins.size() - 1)];
      if (ToldByTheRules(texts, found, origin)) continue;
      if (!told.insert({origin.text, found.kind}).second) continue;
      warner.Warn(PlaceOf(texts, origin), found.description);
    }
  }
}

}  // namespace

void LanguageTexts::Header(const platform::ShortString& title, const platform::ShortString& ending,
                           const platform::ShortString& opening, int) {
  texts_.title = {std::string(title.View()), {1, 1}};
  texts_.ending = {std::string(ending.View()), {2, 1}};
  texts_.opening = {std::string(opening.View()), {3, 1}};
}

void LanguageTexts::Module(int section, int, std::string_view text, Place start) {
  texts_.sections[static_cast<std::size_t>(section - 1)].push_back({std::string(text), start});
}

void CheckSpelling(const PhraseFileTexts& texts, platform::FinnishChecker& checker,
                   FindingSink& findings, const AcceptedWords* accepted) {
  Warner warner(findings);
  SpellWords(TextList(texts), checker, accepted, warner);
}

void CheckGrammar(const PhraseFileTexts& texts, platform::FinnishChecker& checker,
                  FindingSink& findings) {
  Warner warner(findings);
  CheckSentences(TextList(texts), checker, warner);
}

}  // namespace vorkel

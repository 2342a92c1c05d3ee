#pragma once
// The authors' check of the Finnish itself: the spelling of every word of a phrase file and the
// grammar of sentences made from it, through a Finnish checker. Texts are code page 437.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "phrases/finding.h"
#include "phrases/phrase_reader.h"
#include "phrases/word_lists.h"
#include "platform/finnish_checker.h"
#include "program/phrase_store.h"

namespace vorkel {

// A text of the file as the author wrote it (a module with its "+" joins, perhaps its line
// ends), and where its first character stands.
struct FileText {
  std::string text;
  Place start;
};

// What the generator puts together: the title, the ending, line 3 and the modules of T1..T4.
struct PhraseFileTexts {
  FileText title;
  FileText ending;
  FileText opening;
  std::array<std::vector<FileText>, kSectionCount> sections;
};

// Keeps the texts of a file as the reader meets them.
class LanguageTexts final : public ReadObserver {
 public:
  const PhraseFileTexts& Texts() const { return texts_; }

  void Header(const platform::ShortString& title, const platform::ShortString& ending,
              const platform::ShortString& opening, int lines) override;
  void Module(int section, int first, std::string_view text, Place start) override;

 private:
  PhraseFileTexts texts_;
};

// Warns of every unknown word that the author has not accepted at its own place, with the
// checker's first suggestions.
void CheckSpelling(const PhraseFileTexts& texts, platform::FinnishChecker& checker,
                   FindingSink& findings, const AcceptedWords* accepted = nullptr);
// Warns of each grammar finding in sentences and statements made from the file, once per module
// and kind where it starts, in the checker's words. Every module stands in some sentence and
// statement. Faults that the file's own rules tell (a missing capital at a module's start, a
// missing sentence end, a blank before "$") are left to them.
void CheckGrammar(const PhraseFileTexts& texts, platform::FinnishChecker& checker,
                  FindingSink& findings);

}  // namespace vorkel

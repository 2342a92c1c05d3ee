#pragma once
// The authors' check of the Finnish itself: the spelling of every word of a phrase file and the
// grammar of sentences made from it, through a Finnish checker. Texts are code page 437.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/finnish_checker.h"
#include "program/phrase_store.h"

namespace vorkel {

// A text of the file as the author wrote it (a module with its "+" joins, perhaps its line
// ends), and the line and column of its first character.
struct FileText {
  std::string_view text;
  std::int32_t line = 0;
  std::int32_t column = 0;
};

// What the generator puts together: the title, the ending, line 3 and the modules of T1..T4.
struct PhraseFileTexts {
  FileText title;
  FileText ending;
  FileText opening;
  std::array<std::vector<FileText>, kSectionCount> sections;
};

struct LanguageFinding {
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::string reason;
};

// Every unknown word at its own place, and each grammar finding once per module and kind at the
// place it starts, in the order of the file.
std::vector<LanguageFinding> CheckLanguage(const PhraseFileTexts& file,
                                           platform::FinnishChecker& checker);

}  // namespace vorkel

#pragma once
// A Finnish spell and grammar checker as the authors' check asks it. Texts go in and come out in
// code page 437, so a position in characters is a byte offset in the text given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorkel::platform {

// A stretch of a text: its first character and how many follow.
struct TextSpan {
  std::size_t start = 0;
  std::size_t length = 0;
};

struct Spelling {
  bool known = true;
  std::vector<std::string> suggestions;  // for an unknown word, best first
};

// The kinds of grammar fault that the phrase file's own rules also see; the rest are kOther.
enum class GrammarFault : std::uint8_t { kOther, kExtraBlank, kNoCapital, kNoSentenceEnd };

struct GrammarFinding {
  TextSpan span;
  int kind = 0;  // the checker's code for the kind of fault
  GrammarFault fault = GrammarFault::kOther;
  std::string description;  // our short Finnish words for it, lower-case, no full stop
};

class FinnishChecker {
 public:
  virtual ~FinnishChecker() = default;
  // The words of a text as the checker reads Finnish ("EU:n", "sosiaali-" before a blank).
  virtual std::vector<TextSpan> Words(std::string_view text) = 0;
  // Whether word is spelled right, and for an unknown word up to most_suggestions spellings.
  virtual Spelling Spell(std::string_view word, std::size_t most_suggestions) = 0;
  // Every grammar finding of a paragraph, in order of position.
  virtual std::vector<GrammarFinding> CheckGrammar(std::string_view paragraph) = 0;
};

}  // namespace vorkel::platform

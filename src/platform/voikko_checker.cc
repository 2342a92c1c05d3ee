/*
 * Checks the spelling and grammar of Finnish text held in code page 437 through libvoikko, which
 * is loaded with dlopen instead of being linked. OpenVoikkoChecker gets the function table from
 * TheLibrary, starts a dictionary handle with it and passes both to a VoikkoChecker. Text goes to
 * the library as UTF-8 for spelling and as wide characters for words and grammar. Suggestions and
 * descriptions come back as UTF-8 and are turned into code page 437 before a caller sees them.
 */
#include "platform/voikko_checker.h"

#include <dlfcn.h>
#include <libvoikko/voikko.h>

#include <optional>
#include <string_view>

#include "text/cp437.h"
#include "text/text_form.h"

namespace vorkel::platform {
namespace {

// The library's functions, found once. It links a good part of the system's text libraries, which
// would cost every start of the program some 3 ms and 4 MiB if it were linked.
struct Voikko {
  // The types are taken from the header with decltype, which does not evaluate its operand, so
  // naming a function here does not make the program link to the library.
  decltype(&voikkoInit) init = nullptr;
  decltype(&voikkoTerminate) terminate = nullptr;
  decltype(&voikkoSetBooleanOption) set_boolean_option = nullptr;
  decltype(&voikkoSpellCstr) spell = nullptr;
  decltype(&voikkoSuggestCstr) suggest = nullptr;
  decltype(&voikkoFreeCstrArray) free_cstr_array = nullptr;
  decltype(&voikkoNextTokenUcs4) next_token = nullptr;
  decltype(&voikkoNextGrammarErrorUcs4) next_grammar_error = nullptr;
  decltype(&voikkoGetGrammarErrorCode) grammar_error_code = nullptr;
  decltype(&voikkoGetGrammarErrorStartPos) grammar_error_start = nullptr;
  decltype(&voikkoGetGrammarErrorLength) grammar_error_length = nullptr;
  decltype(&voikkoGetGrammarErrorShortDescription) grammar_error_description = nullptr;
  decltype(&voikkoFreeErrorMessageCstr) free_error_message = nullptr;
  decltype(&voikkoFreeGrammarError) free_grammar_error = nullptr;
};

// Function is deduced from the field passed in. Only the name ties a symbol to its type: a name
// paired with the wrong field would still compile.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The library stays loaded for the rest of the process: its findings' stacks stay readable.
std::optional<Voikko> LoadVoikko(std::string& reason) {
  // RTLD_NOW resolves the library's own symbols here, so a missing dependency shows as a failed
  // load and not in the middle of a check.
  void* library = dlopen("libvoikko.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    reason = dlerror();
    return std::nullopt;
  }
  Voikko v;
  const bool found =
      Find(library, "voikkoInit", v.init) && Find(library, "voikkoTerminate", v.terminate) &&
      Find(library, "voikkoSetBooleanOption", v.set_boolean_option) &&
      Find(library, "voikkoSpellCstr", v.spell) && Find(library, "voikkoSuggestCstr", v.suggest) &&
      Find(library, "voikkoFreeCstrArray", v.free_cstr_array) &&
      Find(library, "voikkoNextTokenUcs4", v.next_token) &&
      Find(library, "voikkoNextGrammarErrorUcs4", v.next_grammar_error) &&
      Find(library, "voikkoGetGrammarErrorCode", v.grammar_error_code) &&
      Find(library, "voikkoGetGrammarErrorStartPos", v.grammar_error_start) &&
      Find(library, "voikkoGetGrammarErrorLength", v.grammar_error_length) &&
      Find(library, "voikkoGetGrammarErrorShortDescription", v.grammar_error_description) &&
      Find(library, "voikkoFreeErrorMessageCstr", v.free_error_message) &&
      Find(library, "voikkoFreeGrammarError", v.free_grammar_error);
  if (!found) {
    // The chain of && stops at the first name not found, so dlerror tells of that one.
    reason = dlerror();
    return std::nullopt;
  }
  return v;
}

// The library is loaded on the first call only: a failed load is not tried again, and later calls
// get the same reason. load_reason must be declared first, as the loading writes to it. The
// pointer returned stays valid between calls, since the table is static.
const Voikko* TheLibrary(std::string& reason) {
  static std::string load_reason;
  static const std::optional<Voikko> library = LoadVoikko(load_reason);
  reason = load_reason;
  return library ? &*library : nullptr;
}

// Makes one wide character of each byte, so a position the library reports in the wide text is
// also the byte position in the code page 437 text. Words and CheckGrammar return spans
// unconverted because of this.
std::wstring WideOf(std::string_view cp437) {
  std::wstring wide;
  wide.reserve(cp437.size());
  for (const char byte : cp437)
    wide += static_cast<wchar_t>(GlyphOf(static_cast<unsigned char>(byte)));
  return wide;
}

// The code page 437 form of UTF-8 text; nothing when a character is missing from the code page,
// or that character as missing_as when one is given.
std::optional<std::string> Cp437OfUtf8(std::string_view utf8, std::optional<char> missing_as) {
  std::string text;
  std::size_t position = 0;
  while (position < utf8.size()) {
    // DecodeUtf8 moves position on; nothing else in the loop does. A negative result is handled
    // like a character missing from the code page.
    const long code_point = DecodeUtf8(utf8, position);
    const int byte = code_point < 0 ? -1 : Cp437Of(static_cast<char32_t>(code_point));
    if (byte < 0 && !missing_as) return std::nullopt;
    text += byte < 0 ? *missing_as : static_cast<char>(byte);
  }
  return text;
}

// The library's codes of its grammar findings, each in our words: lower-case, no full stop, as
// the check's other findings read.
struct GrammarWords {
  int code;
  std::string_view words;
};
// DescriptionOf searches this by code. The words are in code page 437, like the text it builds for
// codes not listed here.
constexpr GrammarWords kGrammarWords[] = {
    {1, "virheellinen kirjoitusasu"_cp},
    {2, "ylimääräinen väli"_cp},
    {3, "väli välimerkin edessä"_cp},
    {4, "ylimääräinen pilkku"_cp},
    {5, "virke alkaa merkillä, joka ei sovi virkkeen alkuun"_cp},
    {6, "sana kirjoitetaan ehkä pienellä alkukirjaimella"_cp},
    {7, "sana kirjoitetaan isolla alkukirjaimella"_cp},
    {8, "sama sana kahteen kertaan"_cp},
    {9, "virkkeen lopusta puuttuu välimerkki"_cp},
    {10, "virheelliset välimerkit lainauksen lopussa"_cp},
    {11, "lainausmerkki, joka ei sovi suomenkieliseen tekstiin"_cp},
    {12, "sulkumerkki väärässä kohdassa"_cp},
    {13, "kieltoverbi ja pääverbi eivät sovi yhteen"_cp},
    {14, "jälkimmäisen verbin pitäisi olla a- tai ä-päätteinen infinitiivi"_cp},
    {15, "jälkimmäisen verbin pitäisi olla maan- tai mään-päätteinen infinitiivi"_cp},
    {16, "sidesana (ja, tai, mutta...) virkkeen viimeisenä sanana"_cp},
    {17, "virkkeestä saattaa puuttua pääverbi"_cp},
    {18, "virkkeestä saattaa puuttua pilkku tai siinä on ylimääräinen verbi"_cp},
};

// Our words for the finding; a code we do not know, in a general word and the library's own.
std::string DescriptionOf(int code, const char* original) {
  for (const GrammarWords& known : kGrammarWords) {
    if (known.code == code) return std::string(known.words);
  }
  // With '?' given, the conversion cannot come back empty-handed. An unlisted code with the text
  // "abc" gives "kielioppi (abc)"; with a null or empty text it gives "kielioppi" alone.
  const std::string own = original != nullptr ? Cp437OfUtf8(original, '?').value_or("") : "";
  return own.empty() ? std::string("kielioppi") : "kielioppi (" + own + ")";
}

// The library's codes of the faults GrammarFault names.
GrammarFault FaultOf(int code) {
  switch (code) {
    case 2:
      return GrammarFault::kExtraBlank;
    case 7:
      return GrammarFault::kNoCapital;
    case 9:
      return GrammarFault::kNoSentenceEnd;
    default:
      return GrammarFault::kOther;
  }
}

// Owns the handle and ends it in the destructor; copying is deleted because two copies would end
// the same handle twice. The function table is only referred to and must outlive the checker.
class VoikkoChecker : public FinnishChecker {
 public:
  VoikkoChecker(const Voikko& v, VoikkoHandle* handle) : v_(v), handle_(handle) {}
  ~VoikkoChecker() override { v_.terminate(handle_); }
  VoikkoChecker(const VoikkoChecker&) = delete;
  VoikkoChecker& operator=(const VoikkoChecker&) = delete;

  std::vector<TextSpan> Words(std::string_view text) override {
    const std::wstring wide = WideOf(text);
    std::vector<TextSpan> words;
    std::size_t position = 0;
    while (position < wide.size()) {
      std::size_t length = 0;
      const voikko_token_type type =
          v_.next_token(handle_, wide.data() + position, wide.size() - position, &length);
      // A token of no length would leave position where it is and the loop would never end.
      if (type == TOKEN_NONE || length == 0) break;
      if (type == TOKEN_WORD) words.push_back({position, length});
      // Blanks and punctuation move the position too, so spans count from the start of text: "ja
      // EU" gives {0, 2} and, past the blank, {3, 2}.
      position += length;
    }
    return words;
  }

  Spelling Spell(std::string_view word, std::size_t most_suggestions) override {
    const std::string utf8 = GlyphsToUtf8(word);
    // A default Spelling stands for a known word. Any result other than VOIKKO_SPELL_OK counts as
    // unknown.
    if (v_.spell(handle_, utf8.c_str()) == VOIKKO_SPELL_OK) return {};
    Spelling spelling{.known = false, .suggestions = {}};
    char** suggestions = v_.suggest(handle_, utf8.c_str());
    for (char** s = suggestions; s != nullptr && *s != nullptr; ++s) {
      // Tested before adding, so a limit of 0 gives no suggestions. Those dropped by the
      // conversion below do not count towards the limit.
      if (spelling.suggestions.size() == most_suggestions) break;
      // A spelling the code page cannot hold could not be written in the file either.
      if (auto text = Cp437OfUtf8(*s, std::nullopt)) spelling.suggestions.push_back(*text);
    }
    if (suggestions != nullptr) v_.free_cstr_array(suggestions);
    return spelling;
  }

  std::vector<GrammarFinding> CheckGrammar(std::string_view paragraph) override {
    const std::wstring wide = WideOf(paragraph);
    std::vector<GrammarFinding> findings;
    // Each call starts from the beginning of the paragraph and passes over the first skip errors,
    // so raising skip by one gives the next error until null ends the list.
    for (int skip = 0;; ++skip) {
      VoikkoGrammarError* error = v_.next_grammar_error(handle_, wide.data(), wide.size(), 0, skip);
      if (error == nullptr) break;
      const int code = v_.grammar_error_code(error);
      GrammarFinding finding{
          .span = {v_.grammar_error_start(error), v_.grammar_error_length(error)},
          .kind = code,
          .fault = FaultOf(code),
          .description = {}};
      char* original = v_.grammar_error_description(error, "fi");
      // The description is built as a string of its own, so the library's text and the error can
      // be freed right after it.
      finding.description = DescriptionOf(code, original);
      if (original != nullptr) v_.free_error_message(original);
      v_.free_grammar_error(error);
      findings.push_back(std::move(finding));
    }
    return findings;
  }

 private:
  const Voikko& v_;
  VoikkoHandle* handle_;
};

}  // namespace

OpenedChecker OpenVoikkoChecker() {
  OpenedChecker opened;
  const Voikko* v = TheLibrary(opened.reason);
  if (v == nullptr) {
    opened.library_missing = true;
    return opened;
  }
  const char* error = nullptr;
  VoikkoHandle* handle = v->init(&error, "fi", nullptr);
  if (handle == nullptr) {
    // library_missing stays false here, which tells a dictionary that would not open from a
    // library that would not load.
    opened.reason = error != nullptr ? error : "";
    return opened;
  }
  // Figures and words with figures are no spelling to check.
  v->set_boolean_option(handle, VOIKKO_OPT_IGNORE_NUMBERS, 1);
  // From here on the checker ends the handle. The table it refers to is the static one in
  // TheLibrary.
  opened.checker = std::make_unique<VoikkoChecker>(*v, handle);
  return opened;
}

}  // namespace vorkel::platform

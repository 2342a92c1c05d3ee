/*
 * Turns what the phrase reader meets into warnings in Finnish, each with a place and, where
 * characters can simply go, a fix that removes them. The reader calls the overrides while it
 * reads, and they hand their findings to the sink through Warn. Module also keeps what Finished
 * needs later: where a module begins in its section and in the file. The texts are kept as views
 * for finding duplicates, so the characters behind a module's text must stay in place while more
 * modules come in.
 */
#include "phrases/phrase_warnings.h"

#include <algorithm>
#include <cstdio>

#include "platform/option_scanner.h"
#include "program/module_index.h"
#include "program/phrase_format.h"
#include "program/settings.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

// Where the composer may end a line: after these, and before a blank.
constexpr std::string_view kBreaks = "+-,. \r\n";
// One byte a letter in the code page, so a single char of a module can be looked up here. In UTF-8
// the accented letters would take two bytes and match by halves.
constexpr std::string_view kLowerCaseLetters =
    "abcdefghijklmnopqrstuvwxyzüéâäàåçêëèïîìæôöòûùÿáíóúñ"_cp;
constexpr std::string_view kSentenceEnds = ".!?";
// Skipped when the end of a section 4 module is judged, so a full stop before a closing quote or
// bracket still ends the sentence.
constexpr std::string_view kClosers = "\"')";

constexpr std::string_view kEmptyTitle =
    "otsikko on tyhjä: tekstin alkuun ei tule otsikkoa; kirjoita se ensimmäiselle riville"_cp;
constexpr std::string_view kEmptyEnding =
    "lopetus on tyhjä: tekstin loppuun ei tule lopetusta; kirjoita se toiselle riville"_cp;
constexpr std::string_view kPreface =
    "tekstiä ennen ensimmäistä #-merkkiä: ohjelma ohittaa sen; poista se tai kirjoita se "
    "huomautukseksi moduulin $-merkin perään"_cp;
constexpr std::string_view kUnendedModule =
    "moduuli ilman $-merkkiä: ohjelma ohittaa sen; päätä moduuli $-merkkiin"_cp;
constexpr std::string_view kAfterControlZ =
    "tekstiä Ctrl-Z-merkin jälkeen: ohjelma lukee tiedostoa vain siihen asti; poista "
    "Ctrl-Z-merkki"_cp;
constexpr std::string_view kStrayByte =
    "virheellinen UTF-8-tavu: koko tiedosto luetaan siksi koodisivuna 437, ja ä:t ja ö:t "
    "näkyvät väärin; korjaa merkki"_cp;
constexpr std::string_view kUnlikeLineEnd =
    "rivinvaihto on eri muotoa kuin muut: ohjelma ei jaa rivejä niin kuin ne näkyvät; käytä "
    "samaa rivinvaihtoa koko tiedostossa"_cp;
constexpr std::string_view kLineEnd =
    "moduuli jatkuu seuraavalle riville: rivinvaihto tulee tekstiin sellaisenaan; kirjoita "
    "moduuli yhdelle riville"_cp;
constexpr std::string_view kTab =
    "sarkain moduulissa: se tulee tekstiin sellaisenaan; kirjoita välilyönti"_cp;
constexpr std::string_view kControl =
    "ohjausmerkki moduulissa: se tulee tekstiin sellaisenaan; poista se"_cp;
constexpr std::string_view kDoubleJoin =
    "kaksi +-merkkiä peräkkäin: sanan osat liitetään yhdellä +-merkillä"_cp;
// As the message says, the program itself puts a blank after a module, so one written before the
// "$" comes out doubled.
constexpr std::string_view kBlankBeforeEnd =
    "välilyönti ennen $-merkkiä: ohjelma lisää moduulin perään itse välilyönnin, joten väli "
    "tulee kahdesti; poista välilyönti"_cp;
constexpr std::string_view kLowerCaseOpener =
    "virke alkaa pienellä kirjaimella: osion 1 moduuli aloittaa virkkeen; kirjoita iso "
    "alkukirjain"_cp;
// Told only for small letters beyond a-z: those in a-z the program raises itself at the start of a
// statement.
constexpr std::string_view kUnraisedLetter =
    "toteamus alkaa pienellä kirjaimella: sen alussa ohjelma muuttaa isoiksi vain kirjaimet a-z; "
    "aloita osion 2 moduuli toisella sanalla"_cp;
constexpr std::string_view kNoSentenceEnd =
    "osion 4 moduuli ei pääty pisteeseen, kysymys- tai huutomerkkiin: virke jatkuu suoraan "
    "seuraavaan; lisää loppumerkki"_cp;

// The longest 64-bit value takes 20 characters with its sign, so 24 leave room for the closing
// null as well.
ShortString Number(long long value) {
  char digits[24];
  const int length = std::snprintf(digits, sizeof digits, "%lld", value);
  return ShortString(std::string_view(digits, static_cast<std::size_t>(length)));
}

// A "+" at either edge of a module ("alussa", "lopussa") has no part to join there.
ShortString JoinAtEdge(std::string_view edge) {
  ShortString reason("+-merkki moduulin "_cp);
  reason.Append(edge);
  reason.Append(": + liittää sanan osat yhteen, joten se kuuluu osien väliin; poista se"_cp);
  return reason;
}

// The longest word the composer can place on an ordinary line of the default settings: longer
// ones are split across lines.
constexpr int kDefaultLongestWord = kSettingLimits.ScreenWidth.usual -
                                    kSettingLimits.RightMargin.usual -
                                    kSettingLimits.LeftMargin.usual;

// The index of the first word too long for the default line; npos when none is. A word is
// placed with the break that ends it, unless that is a blank.
std::size_t TooLongWord(std::string_view text) {
  const auto longest = static_cast<std::size_t>(kDefaultLongestWord);
  for (std::size_t from = 0; from < text.size();) {
    // With no break left, npos becomes the end of the text, and the last word is measured like the
    // others.
    const std::size_t end = std::min(text.find_first_of(kBreaks, from), text.size());
    // "talo-" counts as 5 characters because the hyphen must fit on the line too; "talo " counts
    // as 4, and so does "talo" at the end of the text.
    const bool placed_with_break = end < text.size() && !IsBlank(text[end]);
    if (end - from + (placed_with_break ? 1 : 0) > longest) return from;
    from = end + 1;
  }
  return std::string_view::npos;
}

}  // namespace

// With removable 0 the finding carries no length and no fix; a positive count makes it a fix that
// removes that many characters from place on.
void PhraseWarnings::Warn(Place place, std::string_view reason, std::int32_t removable) {
  Finding finding{place, Severity::kWarning, {}};
  finding.reason.Assign(reason);
  if (removable > 0) {
    finding.length = removable;
    finding.fix = Fix::kRemove;
  }
  findings_.Take(finding);
}

void PhraseWarnings::Form(const platform::TextForm& form) {
  if (form.stray_byte_line > 0) Warn({form.stray_byte_line, form.stray_byte_column}, kStrayByte);
  if (form.unlike_line_end_line > 0) {
    Warn({form.unlike_line_end_line, form.unlike_line_end_column}, kUnlikeLineEnd);
  }
}

void PhraseWarnings::Header(const ShortString& title, const ShortString& ending, const ShortString&,
                            int lines) {
  // The place is fixed, as an empty title has no character to point at.
  if (title.Empty()) Warn({1, 1}, kEmptyTitle);
  // A file of one line or none has no line 2: the ending is missing after the title.
  const Place ending_place =
      lines >= 2 ? Place{2, 1} : Place{1, static_cast<std::int64_t>(title.Length()) + 1};
  if (ending.Empty()) Warn(ending_place, kEmptyEnding);
}

void PhraseWarnings::Dropped(DroppedText what, Place place) {
  Warn(place, what == DroppedText::kUnendedModule ? kUnendedModule : kAfterControlZ);
}

void PhraseWarnings::PrefaceText(Place place) {
  Warn(place, kPreface);
}

void PhraseWarnings::Module(int section, int first, std::string_view text, Place start) {
  // Kept in reading order for every module, duplicates too, since WarnOfUnreachable compares the
  // number of modules with the number of candidates.
  modules_[section - 1].push_back({first, start});
  // try_emplace leaves an existing entry alone, so a third copy also names the line of the first
  // one, not of the second.
  const auto [seen, added] = texts_[section - 1].try_emplace(text, start);
  if (!added) {
    ShortString reason("sama moduuli on osiossa jo rivillä "_cp);
    reason.Append(Number(seen->second.line).View());
    reason.Append(": se tulee tekstiin kaksi kertaa useammin kuin muut; poista toinen"_cp);
    Warn(start, reason.View());
  }
  WarnOfModuleText(section, text, start);
}

// Needs a text that is not empty, as its first and last characters are read unasked. Each rule
// tells its first match in the module and no later ones, but one module can break several rules.
void PhraseWarnings::WarnOfModuleText(int section, std::string_view text, Place start) {
  // removable: how many characters from index a certain fix takes away; none that would leave
  // the module empty.
  auto warn_at = [&](std::size_t index, std::string_view reason, std::size_t removable = 0) {
    // A module of just "+" or of blanks alone still gets its warning, but without a fix, which
    // would leave nothing before the "$".
    if (removable >= text.size()) removable = 0;
    Warn(PlaceIn(start, text, index), reason, static_cast<std::int32_t>(removable));
  };
  if (const std::size_t at = text.find_first_of("\r\n"); at != std::string_view::npos)
    warn_at(at, kLineEnd);
  if (const std::size_t at = text.find('\t'); at != std::string_view::npos) warn_at(at, kTab);
  const auto control = std::find_if(text.begin(), text.end(), [](char c) {
    // Where char is signed, letters from 0x80 up would be negative and pass for control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && !IsBlank(c)) || byte == 0x7F;
  });
  if (control != text.end()) warn_at(static_cast<std::size_t>(control - text.begin()), kControl);
  if (text.front() == kJoin) warn_at(0, JoinAtEdge("alussa").View(), 1);
  // The length test keeps a module that is a lone "+" from being told twice, as its first and its
  // last character.
  if (text.size() > 1 && text.back() == kJoin)
    warn_at(text.size() - 1, JoinAtEdge("lopussa").View(), 1);
  // The place is the second "+": in "a++b" the match is at index 1, the warning at index 2, and
  // removing one character there leaves "a+b".
  if (const std::size_t at = text.find("++"); at != std::string_view::npos)
    warn_at(at + 1, kDoubleJoin, 1);
  if (text.back() == ' ') {
    // The index after the last character that is no blank: for "talo" with two blanks after it, 4,
    // so 6 - 4 = 2 characters are removable. For blanks alone npos + 1 wraps to 0, which makes the
    // whole text removable and so drops the fix.
    const std::size_t blanks = text.find_last_not_of(' ') + 1;
    warn_at(blanks, kBlankBeforeEnd, text.size() - blanks);
  }
  if (const std::size_t at = TooLongWord(text); at != std::string_view::npos) {
    ShortString reason("sana on pidempi kuin oletusasetusten rivi ("_cp);
    reason.Append(Number(kDefaultLongestWord).View());
    reason.Append(
        " merkkiä): se katkaistaan kahdelle riville; lyhennä se tai jaa se osiin "
        "+-merkillä"_cp);
    warn_at(at, reason.View());
  }
  const std::size_t letter = text.find_first_not_of(kBlankSpace);
  // A module of blanks alone has no first letter to judge. Past this return the search for the
  // last character in the section 4 rule surely finds one.
  if (letter == std::string_view::npos) return;
  const bool lower_case = kLowerCaseLetters.find(text[letter]) != std::string_view::npos;
  if (section == 1 && lower_case) warn_at(letter, kLowerCaseOpener);
  if (section == 2 && lower_case && static_cast<unsigned char>(text[letter]) >= 0x80) {
    warn_at(letter, kUnraisedLetter);
  }
  if (section == kSectionCount) {
    // Two steps back from the end: first over blanks, then over closers. In the text loppu.") last
    // is 7, the bracket, and end is 5, the full stop, so no warning follows. A text of closers
    // alone gives npos and is warned of.
    const std::size_t last = text.find_last_not_of(kBlankSpace);
    const std::size_t end = text.find_last_not_of(kClosers, last);
    if (end == std::string_view::npos || kSentenceEnds.find(text[end]) == std::string_view::npos) {
      // Points at the last visible character, closers included, not at the one that was judged.
      warn_at(last, kNoSentenceEnd);
    }
  }
}

void PhraseWarnings::Remark(std::string_view text, Place place) {
  const std::size_t end = text.find(kModuleEnd);
  // A remark without a "$" is an ordinary one and passes silently. One with a "$" looks like a
  // further module on the same line, which the reader skips.
  if (end == std::string_view::npos) return;
  // This always finds something at or before end, because the "$" itself is no blank; so end -
  // first below cannot wrap.
  const std::size_t first = text.find_first_not_of(" \t");
  // For " toinen$" first is 1 and end is 7, so the 6 characters of "toinen" are quoted. A longer
  // text is cut at 40 characters to leave room for the explanation.
  ShortString reason(platform::Quoted(text.substr(first, std::min<std::size_t>(end - first, 40))));
  reason.Append(
      " on huomautus eikä moduuli: $-merkin jälkeinen teksti ohitetaan; kirjoita "
      "jokainen moduuli omalle rivilleen"_cp);
  // The remark lies on one line, so the skipped blanks can be added straight to the column.
  Warn({place.line, place.column + static_cast<std::int64_t>(first)}, reason.View());
}

void PhraseWarnings::Finished(const PhraseStore& store) {
  for (int section = 1; section <= kSectionCount; ++section) WarnOfUnreachable(store, section);
}

// A section of more modules than candidates has modules that no candidate reaches.
void PhraseWarnings::WarnOfUnreachable(const PhraseStore& store, int section) {
  const std::vector<SeenModule>& modules = modules_[section - 1];
  if (static_cast<int>(modules.size()) <= kCandidates) return;
  const ModuleIndex index = ModuleIndexOf(store, section);
  // An index built for another length does not describe this section, and its spans would put
  // warnings on the wrong modules.
  if (index.BuiltForLength != store.SectionLength[section]) return;
  // Flags by first position, the value that the index's spans and the kept modules have in common.
  std::vector<bool> reached(kSectionSize + 2, false);
  // The bound is inclusive, and the cap keeps a larger count from taking n past kMaxModules.
  for (int n = 0; n <= std::min<int>(index.BuiltForCount, kMaxModules); ++n) {
    reached[static_cast<std::size_t>(index.Span[n].First)] = true;
  }
  // Built once, since the same reason is given at each module that is not reached.
  ShortString reason("moduulia ei valita koskaan: ohjelma valitsee osion "_cp);
  reason.Append(Number(static_cast<long long>(modules.size())).View());
  reason.Append(" moduulista vain "_cp);
  reason.Append(Number(kCandidates).View());
  reason.Append("; lyhennä osio enintään "_cp);
  reason.Append(Number(kCandidates).View());
  reason.Append(" moduuliin"_cp);
  for (const SeenModule& module : modules) {
    if (!reached[static_cast<std::size_t>(module.first)]) Warn(module.start, reason.View());
  }
}

}  // namespace vorkel

/*
 * Turns the check of a phrase file into the JSON an editor asks for over the Language Server
 * Protocol: diagnostics, quick fixes, hover texts and the outline. Each request builds a LineIndex
 * over the document's text in the client's encoding and uses it to go between the checker's
 * places, which count from 1 with an inclusive end for modules, and the protocol's positions,
 * which count from 0 with an exclusive end. Nothing is kept between requests and the check is not
 * run here, so document.check must belong to the present text. Titles and hover texts are in
 * Finnish, as the user sees them.
 */
#include "lsp/document_features.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "program/settings.h"
#include "text/text_form.h"

namespace vorkel::lsp {
namespace {

using nlohmann::json;

// At most this many respellings are asked of the checker for one word.
constexpr std::size_t kSpellingsOffered = 5;
// These four numbers are the protocol's own for severities and symbol kinds, so they cannot be
// renumbered.
constexpr int kDiagnosticError = 1;
constexpr int kDiagnosticWarning = 2;
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolString = 15;

// What each section is for, as the generator uses it.
constexpr std::array<std::string_view, kSectionCount> kSectionPurposes = {
    "virkkeen aloitus: virke alkaa tämän osion moduulilla; toteamus ohittaa osion",
    "virkkeen toinen osa, yleensä subjekti; toteamus alkaa tästä osiosta isolla alkukirjaimella",
    "virkkeen kolmas osa, yleensä predikaatti",
    "virkkeen loppu: moduuli päättyy pisteeseen, kysymys- tai huutomerkkiin",
};

// One of the fixed lines at the head of a phrase file, with what the program does with it.
struct HeaderLine {
  std::string_view name;
  std::string_view purpose;
};
// The order is that of the file: entry n describes line n + 1, and both Hover and Symbols find a
// header by that alone.
constexpr std::array<HeaderLine, 3> kHeaderLines = {{
    {"Otsikko", "tekstin alkuun keskitettynä"},
    {"Lopetus", "tekstin loppuun, sisennettynä puoleen ruudunleveyteen"},
    {"Avauslause", "ensimmäinen virke alkaa tällä"},
}};

// The JSON library makes an object of a braced list when each element is a pair led by a string,
// as here; otherwise it makes an array.
json PositionJson(Position position) {
  return {{"line", position.line}, {"character", position.character}};
}

json RangeJson(Position start, Position end) {
  return {{"start", PositionJson(start)}, {"end", PositionJson(end)}};
}

// A finding's characters: its length, at least the one at its place.
Range RangeOf(const Finding& finding, const LineIndex& index) {
  // The end is exclusive and stays on the finding's line: length 3 at column 5 covers columns 5 to
  // 7 and ends at 8, and length 0 there ends at 6.
  const Place end{finding.place.line, finding.place.column + std::max(finding.length, 1)};
  return {index.PositionOf(finding.place), index.PositionOf(end)};
}

bool Before(Position a, Position b) {
  return a.line != b.line ? a.line < b.line : a.character < b.character;
}

// Ranges that only touch count as overlapping, so a bare cursor gets the fixes too: with a word at
// 4 to 7, a cursor at 7, just behind its last letter, still matches.
bool Overlaps(Range a, Range b) {
  return !Before(a.end, b.start) && !Before(b.end, a.start);
}

// Diagnostics and CodeActions both build theirs here, so the diagnostic attached to a quick fix
// equals the one the editor was sent. The reason is held as code page glyphs and must become
// UTF-8, which JSON requires.
json DiagnosticOf(const Finding& finding, const LineIndex& index) {
  const Range range = RangeOf(finding, index);
  return {
      {"range", RangeJson(range.start, range.end)},
      {"severity", finding.severity == Severity::kError ? kDiagnosticError : kDiagnosticWarning},
      {"source", "vorkel"},
      {"message", platform::GlyphsToUtf8(finding.reason.View())}};
}

// The edit travels inside the action, keyed by the document's URI, and the editor applies it by
// itself; an empty new_text deletes the range.
json EditAction(const std::string& title, const Document& document, const json& diagnostic,
                Range range, const std::string& new_text, bool preferred) {
  json edit = {{"range", RangeJson(range.start, range.end)}, {"newText", new_text}};
  json action = {{"title", title},
                 {"kind", "quickfix"},
                 {"diagnostics", json::array({diagnostic})},
                 {"edit", {{"changes", {{document.uri, json::array({edit})}}}}}};
  if (preferred) action["isPreferred"] = true;
  return action;
}

// Unlike EditAction this carries no edit: the editor sends the command back, and its handler gets
// the list's path first and the word second. The protocol wants a title on both the action and the
// command.
json AddWordAction(const std::string& title, const json& diagnostic, const std::string& list,
                   const std::string& word) {
  return {{"title", title},
          {"kind", "quickfix"},
          {"diagnostics", json::array({diagnostic})},
          {"command",
           {{"title", title},
            {"command", std::string(kAddWordCommand)},
            {"arguments", json::array({list, word})}}}};
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The word the checker read: the characters of the file without their "+" joins.
std::string CheckedWord(std::string_view written) {
  // "sana+sto" becomes "sanasto", the form that is spelled and added to a list.
  std::string word(written);
  std::erase(word, '+');
  return word;
}

void AddSpellingActions(const Document& document, const Finding& finding, const Range range,
                        const json& diagnostic, const LineIndex& index,
                        platform::FinnishChecker* finnish, const WordListPaths& lists,
                        json& actions) {
  const std::string word = CheckedWord(index.TextAt(finding.place, finding.length));
  const std::optional<std::string> glyphs = platform::Utf8ToGlyphs(word);
  // Respellings need a checker, a word that code page glyphs can hold and a finding with a length.
  // When one is missing, the word list actions below are still offered.
  if (finnish != nullptr && glyphs && finding.length > 0) {
    const platform::Spelling spelling = finnish->Spell(*glyphs, kSpellingsOffered);
    for (std::size_t n = 0; n < spelling.suggestions.size(); ++n) {
      const std::string suggestion = platform::GlyphsToUtf8(spelling.suggestions[n]);
      // Only the first suggestion is marked preferred, so an editor's automatic fix has one
      // choice.
      actions.push_back(EditAction("korjaa: " + Quoted(suggestion), document, diagnostic, range,
                                   suggestion, n == 0));
    }
  }
  if (word.empty()) return;
  if (!lists.beside.empty()) {
    // Only the file name goes into the title. For a path without a slash rfind gives npos, and
    // npos + 1 wraps to 0, so the whole path is shown.
    const std::size_t slash = lists.beside.rfind('/');
    actions.push_back(AddWordAction(
        "lisää sanastoon " + Quoted(word) + " (" + lists.beside.substr(slash + 1) + ")", diagnostic,
        lists.beside, word));
  }
  if (!lists.own.empty()) {
    actions.push_back(AddWordAction("lisää sanastoon " + Quoted(word) + " (oma sanasto)",
                                    diagnostic, lists.own, word));
  }
}

std::string RemovalTitle(std::string_view removed) {
  // Blanks cannot be made out between quotes, so a run of them is named in words, in the singular
  // for exactly one.
  if (removed.find_first_not_of(' ') == std::string_view::npos) {
    return removed.size() == 1 ? "poista välilyönti" : "poista välilyönnit";
  }
  return "poista " + Quoted(removed);
}

// The share of texts that take a module in percent, with a decimal comma: "2,7 %".
std::string Percent(double share) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.1f", share * 100);
  std::string text(digits);
  // 0.027 is printed as "2.7" and becomes "2,7". Under a locale that already writes a comma there
  // is nothing to replace.
  std::replace(text.begin(), text.end(), '.', ',');
  return text + " %";
}

// Finnish takes the singular form for 1 only; 0 goes with the other form, as in "0 moduulia".
std::string Modules(int count) {
  return std::to_string(count) + (count == 1 ? " moduuli" : " moduulia");
}

// Sections count from 1.
int ModulesIn(const PhraseFileCheck& check, int section) {
  return check.modules[static_cast<std::size_t>(section - 1)];
}

std::string SectionHover(const PhraseFileCheck& check, int section) {
  return "**T" + std::to_string(section) +
         "**: " + std::string(kSectionPurposes[static_cast<std::size_t>(section - 1)]) +
         ".\n\nOsiossa on " + Modules(ModulesIn(check, section)) + ".";
}

// The section's text always comes first. A module no pick reaches in a file that loads is said
// never to be chosen, a file with no texts gets no share, and otherwise the share is reached_by
// over the module count plus one, the count capped at kMaxModules. With 36 modules, if the cap
// allows them, and reached_by 1, that is 1 / 37, shown as "2,7 %".
std::string ModuleHover(const PhraseFileCheck& check, const ModulePlace& module) {
  std::string text = SectionHover(check, module.section);
  const int modules = ModulesIn(check, module.section);
  if (module.reached_by == 0 && check.texts > 0) {
    return text + " Ohjelma ei valitse tätä moduulia koskaan.";
  }
  if (check.texts == 0) return text;
  // Each pick is as likely to take any candidate; a statement skips T1.
  double share = static_cast<double>(module.reached_by) / (std::min(modules, kMaxModules) + 1);
  // The usual statement percentage is used, not a user's own setting: were it 20, a T1 share would
  // be multiplied by 0.8.
  if (module.section == 1) share *= (100 - kSettingLimits.StatementPercent.usual) / 100.0;
  return text + " Virkkeistä ja toteamuksista keskimäärin " + Percent(share) +
         " ottaa tämän moduulin.";
}

std::string TextsHover(const PhraseFileCheck& check) {
  if (check.texts == 0) return "Tiedostossa on virheitä: ohjelma ei lataa sitä.";
  std::string digits = std::to_string(check.texts);
  // Groups of three are split off from the right, and since each blank goes in behind the digits
  // still to be split, earlier ones do not shift the count: 1234567 becomes "1234 567", then "1
  // 234 567".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, " ");
  return "Tiedosto antaa " + digits + " erilaista tekstiä.";
}

json HoverJson(const std::string& markdown, Range range) {
  return {{"contents", {{"kind", "markdown"}, {"value", markdown}}},
          {"range", RangeJson(range.start, range.end)}};
}

}  // namespace

json Diagnostics(const Document& document, PositionEncoding encoding) {
  const LineIndex index(document.text, encoding);
  // Made an array from the start, so that a document without findings answers [] and not null.
  json diagnostics = json::array();
  for (const Finding& finding : document.check.findings) {
    diagnostics.push_back(DiagnosticOf(finding, index));
  }
  return diagnostics;
}

json CodeActions(const Document& document, Range range, PositionEncoding encoding,
                 platform::FinnishChecker* finnish, const WordListPaths& lists) {
  const LineIndex index(document.text, encoding);
  json actions = json::array();
  for (const Finding& finding : document.check.findings) {
    const Range found = RangeOf(finding, index);
    // The range is compared in the client's encoding, the one the index was built with.
    if (finding.fix == Fix::kNone || !Overlaps(found, range)) continue;
    const json diagnostic = DiagnosticOf(finding, index);
    // Any fix other than a respelling is taken as a removal, so a new kind of Fix needs a branch
    // of its own here or its characters will be deleted.
    if (finding.fix == Fix::kRespell) {
      AddSpellingActions(document, finding, found, diagnostic, index, finnish, lists, actions);
    } else {
      const std::string removed(index.TextAt(finding.place, finding.length));
      actions.push_back(EditAction(RemovalTitle(removed), document, diagnostic, found, "", true));
    }
  }
  return actions;
}

json Hover(const Document& document, Position position, PositionEncoding encoding) {
  const LineIndex index(document.text, encoding);
  const Place place = index.PlaceOf(position);
  const PhraseFileCheck& check = document.check;
  // The column 1 << 30 means the end of the line, and relies on PositionOf to bring it back to the
  // line's real length.
  const auto line_range = [&index](std::int64_t line) {
    return Range{index.PositionOf({line, 1}), index.PositionOf({line, 1 << 30})};
  };
  // Header lines are told by number alone, whatever is written on them, and are answered before
  // the sections and modules are looked at.
  if (place.line <= static_cast<std::int32_t>(kHeaderLines.size())) {
    const HeaderLine& header = kHeaderLines[static_cast<std::size_t>(place.line - 1)];
    return HoverJson("**" + std::string(header.name) + "** (rivi " + std::to_string(place.line) +
                         "): " + std::string(header.purpose) + ".\n\n" + TextsHover(check),
                     line_range(place.line));
  }
  for (int section = 1; section <= kSectionCount; ++section) {
    const Place mark = check.section_marks[static_cast<std::size_t>(section - 1)];
    // A section mark is one character wide, so only the place of the mark itself matches.
    if (mark == place) {
      return HoverJson(SectionHover(check, section),
                       {index.PositionOf(mark), index.PositionOf({mark.line, mark.column + 1})});
    }
  }
  for (const ModulePlace& module : check.module_places) {
    // Both ends of a module belong to it, which is why its range below ends one column further on.
    // The first module that holds the place is the answer.
    if (place < module.start || module.end < place) continue;
    return HoverJson(ModuleHover(check, module),
                     {index.PositionOf(module.start),
                      index.PositionOf({module.end.line, module.end.column + 1})});
  }
  // A JSON null is the protocol's reply for a place with nothing to tell.
  return nullptr;
}

json Symbols(const Document& document, PositionEncoding encoding) {
  const LineIndex index(document.text, encoding);
  const PhraseFileCheck& check = document.check;
  json symbols = json::array();
  for (std::size_t n = 0; n < kHeaderLines.size(); ++n) {
    const auto line = static_cast<std::int32_t>(n + 1);
    const json range = RangeJson(index.PositionOf({line, 1}), index.PositionOf({line, 1 << 30}));
    // The start of the line's text serves as the detail. The protocol wants selectionRange to lie
    // within range, and here the two are the same.
    symbols.push_back({{"name", std::string(kHeaderLines[n].name)},
                       {"detail", std::string(index.TextAt({line, 1}, 60))},
                       {"kind", kSymbolString},
                       {"range", range},
                       {"selectionRange", range}});
  }
  for (int section = 1; section <= kSectionCount; ++section) {
    const Place mark = check.section_marks[static_cast<std::size_t>(section - 1)];
    if (mark.line == 0) continue;
    // Starting from the mark gives a section without modules a range of just the mark. Taking the
    // furthest end means the modules need not come in file order.
    Place last = mark;
    for (const ModulePlace& module : check.module_places) {
      if (module.section == section) last = std::max(last, module.end);
    }
    const Position start = index.PositionOf(mark);
    symbols.push_back(
        {{"name", "T" + std::to_string(section)},
         {"detail", Modules(ModulesIn(check, section))},
         {"kind", kSymbolNamespace},
         {"range", RangeJson(start, index.PositionOf({last.line, last.column + 1}))},
         {"selectionRange", RangeJson(start, index.PositionOf({mark.line, mark.column + 1}))}});
  }
  return symbols;
}

// A missing field or one of the wrong type throws the JSON library's exception, which the caller
// of this and of RangeFromJson must handle.
Position PositionFromJson(const json& position) {
  return {position.at("line").get<std::int64_t>(), position.at("character").get<std::int64_t>()};
}

Range RangeFromJson(const json& range) {
  return {PositionFromJson(range.at("start")), PositionFromJson(range.at("end"))};
}

}  // namespace vorkel::lsp

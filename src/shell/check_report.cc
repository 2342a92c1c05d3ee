/*
 * Checks the phrase files of the command line one after another and turns their findings into
 * text. The dictionary, the colour choice and the author's own word list are settled once, before
 * the loop. Then a name becomes a path, the path is checked, and the report is built in memory and
 * written to out. A file that cannot be read is told on errors and the loop goes on, so one bad
 * name does not hide the findings of the rest.
 */
#include "shell/check_report.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "phrases/loader.h"
#include "platform/piped_file.h"
#include "platform/voikko_checker.h"
#include "shell/error_report.h"
#include "text/counted.h"
#include "text/short_string.h"
#include "text/text_form.h"

namespace vorkel {
namespace {

constexpr int kErrorsFound = 1;
constexpr int kUnreadable = 2;
constexpr std::string_view kStandardInput = "-";

// The colours compilers use: the place bold, an error red, a warning magenta.
constexpr std::string_view kPlaceColor = "\033[1m";
constexpr std::string_view kErrorColor = "\033[1;31m";
constexpr std::string_view kWarningColor = "\033[1;35m";
constexpr std::string_view kPlain = "\033[m";

std::string_view SeverityWord(Severity severity) {
  return severity == Severity::kError ? "virhe" : "varoitus";
}

std::string SummaryOf(std::string_view file, const PhraseFileCheck& check) {
  std::string line = std::string(file) + ": ";
  const int errors = check.Count(Severity::kError);
  const int warnings = check.Count(Severity::kWarning);
  // With errors the counts of modules and texts are left out, since the program will not load the
  // file; warnings are still counted.
  if (errors > 0) {
    line += platform::Counted(errors, "virhe", "virhettä");
    if (warnings > 0) line += ", " + platform::Counted(warnings, "varoitus", "varoitusta");
    return line + "; ohjelma ei lataa tiedostoa\n";
  }
  line += "moduuleja osioissa ";
  // Three counts a, b and c come out as "a, b ja c": at n = 1 another follows, so a comma; at n =
  // 2 none does, so "ja".
  for (std::size_t n = 0; n < check.modules.size(); ++n) {
    if (n > 0) line += n + 1 < check.modules.size() ? ", " : " ja ";
    line += platform::GroupedNumber(static_cast<std::uint64_t>(check.modules[n]));
  }
  line += "; erilaisia tekstejä " + platform::GroupedNumber(check.texts);
  if (warnings > 0) line += "; " + platform::Counted(warnings, "varoitus", "varoitusta");
  return line + "\n";
}

// The Finnish checker; without one, the check says once that it goes on without the Finnish.
std::unique_ptr<platform::FinnishChecker> OpenFinnishChecker(std::FILE* errors) {
  platform::OpenedChecker opened = platform::OpenVoikkoChecker();
  if (!opened.checker) {
    std::fprintf(errors, "vorkel: oikeinkirjoitusta ja kielioppia ei tarkisteta: %s (%s)\n",
                 opened.library_missing ? "Voikko-kirjastoa ei löytynyt; asenna libvoikko1"
                                        : "suomen sanastoa ei löytynyt; asenna voikko-fi",
                 opened.reason.c_str());
  }
  // The move is needed because the checker is a member of opened and a unique_ptr cannot be
  // copied. The result may be null, and RunCheck then reads no word lists.
  return std::move(opened.checker);
}

// Adds the words of the list at path; one that cannot be read is named on errors.
void ReadListInto(const std::string& path, AcceptedWords& words, std::FILE* errors) {
  if (path.empty()) return;
  const std::string reason = ReadWordList(path, words);
  if (!reason.empty()) std::fprintf(errors, "vorkel: %s\n", reason.c_str());
}

}  // namespace

bool ColorsOutput(ColorChoice choice, std::FILE* out) {
  if (choice != ColorChoice::kAuto) return choice == ColorChoice::kAlways;
  const char* no_color = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as unset. The terminal test looks at out alone, so a report sent to a
  // pipe stays plain even when errors is a terminal.
  return (no_color == nullptr || *no_color == '\0') && isatty(fileno(out)) != 0;
}

std::string CheckReport(std::string_view file, const PhraseFileCheck& check, bool color) {
  const auto paint = [color](std::string_view colour, const std::string& text) {
    return color ? std::string(colour) + text + std::string(kPlain) : text;
  };
  std::string report;
  for (const Finding& finding : check.findings) {
    const bool error = finding.severity == Severity::kError;
    report += paint(kPlaceColor, std::string(file) + ":" + std::to_string(finding.place.line) +
                                     ":" + std::to_string(finding.place.column) + ":") +
              " " +
              paint(error ? kErrorColor : kWarningColor,
                    std::string(SeverityWord(finding.severity)) + ":") +
              " " + platform::GlyphsToUtf8(finding.reason.View()) + "\n";
  }
  return report + SummaryOf(file, check);
}

int RunCheck(const CommandLine& line, std::FILE* out, std::FILE* errors) {
  const std::unique_ptr<platform::FinnishChecker> finnish =
      line.spelling ? OpenFinnishChecker(errors) : nullptr;
  const bool color = ColorsOutput(line.color, out);
  AcceptedWords own_words;
  // Read once, before the loop, so that an unreadable list is named once and not again for every
  // file.
  if (finnish) ReadListInto(OwnWordList(), own_words, errors);
  int exit_code = 0;
  for (std::string_view given : line.check_files) {
    const bool from_input = given == kStandardInput;
    // Standard input is told by the name the editor gave it, if it gave one.
    const std::string_view file = from_input && !line.stdin_name.empty() ? line.stdin_name : given;
    // Only the argument itself is measured; for "-" that is one byte, however long the editor's
    // name for it is.
    if (given.size() > platform::ShortString::kCapacity) {
      Report(file, LongPhraseFileName(), errors);
      exit_code = kUnreadable;
      continue;
    }
    std::string reason;
    // A pipe is read as a batch run reads it; a name is found as the program finds it.
    const std::string path = platform::PathToRead(
        from_input ? "/dev/stdin" : std::string(PhraseFilePath(given).View()), reason);
    if (path.empty()) {
      Report(file, UnreadablePhraseFile(reason), errors);
      exit_code = kUnreadable;
      continue;
    }
    // A fresh copy for each file keeps the words of one file's list from being accepted in the
    // next.
    AcceptedWords words = own_words;
    // Standard input without a name has no place beside which a list could lie.
    if (finnish && (!from_input || !line.stdin_name.empty())) {
      ReadListInto(WordListBeside(file), words, errors);
    }
    const PhraseFileCheck check = CheckPhraseFile(path, finnish.get(), &words);
    if (!check.readable) {
      Report(file, UnreadablePhraseFile(ReadFailureReason(check.system_error)), errors);
      exit_code = kUnreadable;
      continue;
    }
    const std::string report = CheckReport(file, check, color);
    std::fwrite(report.data(), 1, report.size(), out);
    // 1 replaces only 0, while 2 replaces either: a file with errors, an unreadable one and
    // another with errors give 1, 2, 2.
    if (check.Count(Severity::kError) > 0 && exit_code == 0) exit_code = kErrorsFound;
  }
  return exit_code;
}

}  // namespace vorkel

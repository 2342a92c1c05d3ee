#include "shell/check_report.h"

#include <memory>
#include <string>

#include "platform/piped_file.h"
#include "platform/voikko_checker.h"
#include "shell/error_report.h"
#include "text/counted.h"
#include "text/text_form.h"

namespace vorkel {
namespace {

constexpr int kErrorsFound = 1;
constexpr int kUnreadable = 2;

std::string_view SeverityWord(Severity severity) {
  return severity == Severity::kError ? "virhe" : "varoitus";
}

std::string SummaryOf(std::string_view file, const PhraseFileCheck& check) {
  std::string line = std::string(file) + ": ";
  const int errors = check.Count(Severity::kError);
  const int warnings = check.Count(Severity::kWarning);
  if (errors > 0) {
    line += platform::Counted(errors, "virhe", "virhettä");
    if (warnings > 0) line += ", " + platform::Counted(warnings, "varoitus", "varoitusta");
    return line + "; ohjelma ei lataa tiedostoa\n";
  }
  line += "moduuleja osioissa ";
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
  return std::move(opened.checker);
}

}  // namespace

std::string CheckReport(std::string_view file, const PhraseFileCheck& check) {
  std::string report;
  for (const Finding& finding : check.findings) {
    report += std::string(file) + ":" + std::to_string(finding.place.line) + ":" +
              std::to_string(finding.place.column) + ": " +
              std::string(SeverityWord(finding.severity)) + ": " +
              platform::GlyphsToUtf8(finding.reason.View()) + "\n";
  }
  return report + SummaryOf(file, check);
}

int RunCheck(std::span<const std::string_view> files, bool spelling, std::FILE* out,
             std::FILE* errors) {
  const std::unique_ptr<platform::FinnishChecker> finnish =
      spelling ? OpenFinnishChecker(errors) : nullptr;
  int exit_code = 0;
  for (std::string_view file : files) {
    std::string reason;
    // A pipe is read as a batch run reads it.
    const std::string path = platform::PathToRead(std::string(file), reason);
    if (path.empty()) {
      Report(file, UnreadablePhraseFile(reason), errors);
      exit_code = kUnreadable;
      continue;
    }
    const PhraseFileCheck check = CheckPhraseFile(path, finnish.get());
    if (!check.readable) {
      Report(file, UnreadablePhraseFile(ReadFailureReason(check.system_error)), errors);
      exit_code = kUnreadable;
      continue;
    }
    const std::string report = CheckReport(file, check);
    std::fwrite(report.data(), 1, report.size(), out);
    if (check.Count(Severity::kError) > 0 && exit_code == 0) exit_code = kErrorsFound;
  }
  return exit_code;
}

}  // namespace vorkel

#include "phrases/loader.h"

#include <cstdio>

#include "phrases/module_picker.h"
#include "platform/cp437.h"
#include "platform/data_files.h"
#include "platform/file_names.h"
#include "platform/interrupt.h"
#include "program/console_routines.h"
#include "program/program.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr char kSectionMark = '#';
constexpr char kModuleEnd = '$';
constexpr int kHeaderLines = 3;
constexpr int kStatusRowBase = 16;  // section n's statistics are on row 16 + n
constexpr int kCountColumn = 46;
constexpr int kPositionColumn = 66;

// Why a file is refused; each reason is shown with the line where the fault lies.
enum class Refusal : std::uint8_t {
  kNone,
  kModuleEndBeforeSections,
  kTooManySections,
  kSectionWithoutModules,
  kNoSections,
  kTooFewSections,
  kEmptyModule,
  kModuleTooLong,
  kSectionTooLong,
  kUnmappableCharacter,
  kOpeningTooLong,
  kUtf16,
};

constexpr std::string_view kRefusalReasons[] = {
    "",
    "$-merkki ennen ensimmäistä osiota"_cp,
    "liikaa osioita"_cp,
    "osiossa ei ole moduuleja"_cp,
    "ei yhtään osiota"_cp,
    "liian vähän osioita"_cp,
    "tyhjä moduuli"_cp,
    "liian pitkä moduuli"_cp,
    "osio on liian pitkä"_cp,
    "merkkiä ei ole koodisivulla 437"_cp,
    "liian pitkä avauslause"_cp,
    "UTF-16-tiedosto: tallenna UTF-8-muodossa"_cp,
};

constexpr std::string_view kNotFoundMessage = "Syöttötiedostoa ei löytynyt"_cp;
constexpr std::string_view kRefusalMessage = "Virheellinen syöttötiedosto, rivi "_cp;

struct Fault {
  Refusal reason = Refusal::kNone;
  std::int32_t line = 0;
};

// Counts the lines of the body as they pass: a line ends at its CR, and an LF right after the
// CR belongs to that line end.
class LineCounter {
 public:
  explicit LineCounter(std::int32_t first_line) : line_(first_line) {}

  std::int32_t Current() const { return line_; }
  // The last line that the file really has, for faults found at its end.
  std::int32_t Last() const { return started_ || line_ == 1 ? line_ : line_ - 1; }

  void Pass(char c) {
    if (c == '\r') {
      EndLine();
      after_cr_ = true;
      return;
    }
    if (!(c == '\n' && after_cr_)) started_ = true;
    after_cr_ = false;
  }
  void EndLine() {
    ++line_;
    started_ = false;
    after_cr_ = false;
  }

 private:
  std::int32_t line_;
  bool started_ = false;
  bool after_cr_ = false;
};

LoadResult Refused(const Fault& fault) {
  return {LoadStatus::kRefused, fault.line, kRefusalReasons[static_cast<int>(fault.reason)]};
}

// Shows a failed load's message; a refused file leaves nothing half-loaded. A load that failed
// because a signal came ends the program as the signal asks, never as a missing file.
LoadResult Fail(Program& p, const LoadResult& result) {
  platform::ThrowIfInterrupted();
  ResetStore(p.store);
  WriteCentered(p, kMessageRow, LoadMessage(result).View());
  return result;
}

// The character loop over the body, starting at first_line of the file. It stops at the first
// fault, which it returns; the file is closed either way.
Fault ReadBody(Program& p, std::int32_t first_line) {
  PhraseStore& store = p.store;
  platform::TextFile& file = p.PhraseFile;
  LineCounter lines(first_line);
  platform::OneBased<std::int32_t, kSectionCount> section_lines{};
  std::int16_t position = 0;
  int module_start = 2;  // position of the current module's first character
  Fault fault;
  auto refuse = [&fault](Refusal reason, std::int32_t line) { fault = {reason, line}; };

  while (fault.reason == Refusal::kNone && !file.Eof()) {
    const char c = file.ReadChar();
    if (c == kSectionMark) {
      if (store.SectionNo > 0) {
        store.SectionLength[store.SectionNo] = static_cast<std::int16_t>(position + 1);
        if (store.ModuleCount[store.SectionNo] == 0) {
          refuse(Refusal::kSectionWithoutModules, section_lines[store.SectionNo]);
          break;
        }
      }
      if (store.SectionNo == kSectionCount) {
        refuse(Refusal::kTooManySections, lines.Current());
        break;
      }
      ++store.SectionNo;
      section_lines[store.SectionNo] = lines.Current();
      position = 1;
      module_start = 2;
      lines.Pass(c);
      continue;
    }
    if (store.SectionNo == 0) {  // a preface before the sections: remarks, blank lines
      if (c == kModuleEnd) refuse(Refusal::kModuleEndBeforeSections, lines.Current());
      lines.Pass(c);
      continue;
    }
    if (position == kSectionSize) {
      refuse(Refusal::kSectionTooLong, lines.Current());
      break;
    }
    ++position;
    store.SectionText[store.SectionNo][position] = c;
    if (c != kModuleEnd) {
      lines.Pass(c);
      continue;
    }
    const int module_length = position - module_start;
    if (module_length == 0) refuse(Refusal::kEmptyModule, lines.Current());
    if (module_length > kMaxModuleLength) refuse(Refusal::kModuleTooLong, lines.Current());
    if (fault.reason != Refusal::kNone) break;
    std::int16_t& count = store.ModuleCount[store.SectionNo];
    if (count < kMaxModules) ++count;
    ShowLoadProgress(p, store.SectionNo, count, position);
    file.SkipLine();  // a remark after "$" is neither stored nor counted
    lines.EndLine();
    module_start = position + 1;
  }

  if (fault.reason == Refusal::kNone) {
    if (store.SectionNo == 0) {
      refuse(Refusal::kNoSections, lines.Last());
    } else {
      store.SectionLength[store.SectionNo] = static_cast<std::int16_t>(position + 1);
      if (store.ModuleCount[store.SectionNo] == 0) {
        refuse(Refusal::kSectionWithoutModules, section_lines[store.SectionNo]);
      } else if (store.SectionNo < kSectionCount) {
        refuse(Refusal::kTooFewSections, lines.Last());
      }
    }
  }
  file.Close();
  return fault;
}

// Reads the body; a refused file leaves the store as after ResetStore, with its message shown.
LoadResult ReadSectionsOrRefuse(Program& p, std::int32_t first_line) {
  const Fault fault = ReadBody(p, first_line);
  // A read that failed part-way would pass for the end of the file: nothing is loaded.
  if (p.PhraseFile.IoResult() != 0) return Fail(p, {LoadStatus::kNotFound, 0, {}});
  if (fault.reason != Refusal::kNone) return Fail(p, Refused(fault));
  for (int n = 1; n <= kSectionCount; ++n) IndexModules(p.store, n);
  return {};
}

}  // namespace

ShortString LoadMessage(const LoadResult& result) {
  if (result.status == LoadStatus::kNotFound) return ShortString(kNotFoundMessage);
  ShortString message;
  if (result.status != LoadStatus::kRefused) return message;
  char digits[12];
  const int length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(result.line));
  message.Assign(kRefusalMessage);
  message.Append(std::string_view(digits, static_cast<std::size_t>(length)));
  message.Append(": ");
  message.Append(result.reason);
  return message;
}

LoadResult LoadPhraseFile(Program& p) {
  platform::TextFile& file = p.PhraseFile;
  const Settings& settings = p.settings;
  const platform::GivenFileName& given = settings.InputFileArgument;
  const ShortString shown = platform::SystemNameOf(settings.InputFileName, given);
  const ShortString typed =
      settings.InputFileName == given.name && !given.typed.Empty() ? given.typed : shown;
  // The name shown stays as it is; the file may have another case of it, and the default file
  // may be the installed copy.
  file.Assign(shown == kDefaultPhraseFileName ? platform::FindDataFile(shown, typed).View()
              : settings.NamesAsGiven         ? shown.View()
                                              : platform::NameOnDisk(shown, typed).View());
  file.Reset();
  if (file.IoResult() != 0) return Fail(p, {LoadStatus::kNotFound, 0, {}});
  // A file written on Linux (LF line ends, UTF-8) is read as its code page 437 CR LF twin.
  const platform::TextForm form = file.DetectForm();
  if (form.utf16 || form.unmappable_line > 0) {
    file.Close();
    return Fail(p, form.utf16 ? Refused({Refusal::kUtf16, 1})
                              : Refused({Refusal::kUnmappableCharacter, form.unmappable_line}));
  }
  // The header lines are kept aside until the body is accepted, so a refused file changes none.
  ShortString header[kHeaderLines];
  std::int32_t body_line = 1;
  for (ShortString& line : header) {
    if (!file.Eof()) ++body_line;
    file.ReadWholeLine(line);
  }
  // The opening phrase is followed by a blank in the same 255 characters, as a module is.
  if (header[kHeaderLines - 1].Length() > kMaxModuleLength) {
    file.Close();
    return Fail(p, Refused({Refusal::kOpeningTooLong, kHeaderLines}));
  }
  const LoadResult body = ReadSectionsOrRefuse(p, body_line);
  if (!body.Loaded()) return body;

  p.store.Title = header[0];
  p.store.Ending = header[1];
  p.run.Phrase = header[2];
  p.run.Phrase.Append(' ');
  p.store.FirstPhrase = p.run.Phrase;
  p.store.FirstPhrase.Append(' ');
  p.store.SectionNo = 1;
  return {};
}

void ReadSections(Program& p) {
  ReadSectionsOrRefuse(p, kHeaderLines + 1);
}

void ShowLoadProgress(Program& p, std::int16_t section_index, std::int16_t count,
                      std::int16_t position) {
  p.console.NormalIntensity();
  p.console.GoTo(kCountColumn, section_index + kStatusRowBase);
  p.console.WriteInteger(count, 2);
  p.console.GoTo(kPositionColumn, section_index + kStatusRowBase);
  p.console.WriteInteger(position, 4);
}

}  // namespace vorkel

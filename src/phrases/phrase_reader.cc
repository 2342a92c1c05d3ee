#include "phrases/phrase_reader.h"

#include "program/phrase_format.h"
#include "text/cp437.h"

namespace vorkel {
namespace {

using platform::operator""_cp;
using platform::ShortString;

constexpr int kHeaderLines = 3;

// Why a file is refused; each reason is told with the place where the fault lies.
enum class Refusal : std::uint8_t {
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

// Lines and columns of the body as they pass: a line ends at its CR, and an LF right after the
// CR belongs to that line end; every other byte is one character.
class PlaceCounter {
 public:
  explicit PlaceCounter(std::int64_t first_line) : line_(first_line) {}

  // Where the character about to pass stands.
  Place Next() const { return {line_, column_ + 1}; }
  // The last line that the file really has, for faults found at its end.
  std::int64_t LastLine() const { return started_ || line_ == 1 ? line_ : line_ - 1; }

  void Pass(char c) {
    if (c == '\r') {
      EndLine();
      after_cr_ = true;
      return;
    }
    if (!(c == '\n' && after_cr_)) {
      started_ = true;
      ++column_;
    }
    after_cr_ = false;
  }
  void EndLine() {
    ++line_;
    column_ = 0;
    started_ = false;
    after_cr_ = false;
  }

 private:
  std::int64_t line_;
  std::int64_t column_ = 0;
  bool started_ = false;
  bool after_cr_ = false;
};

class Reader {
 public:
  Reader(platform::TextFile& file, PhraseStore& store, FindingSink& findings,
         ReadObserver* observer)
      : file_(file), store_(store), findings_(findings), observer_(observer) {}

  ReadResult Read();

 private:
  void Refuse(Refusal reason, Place place);
  void ReadHeader(ShortString (&header)[kHeaderLines], std::int64_t& body_line);
  void ReadBody(std::int64_t first_line);
  // False at a fifth "#": what follows it belongs to no section.
  bool StartSection(Place place);
  void CloseSection();
  void EndModule(Place end);
  void FinishSections(std::int64_t last_line);

  platform::TextFile& file_;
  PhraseStore& store_;
  FindingSink& findings_;
  ReadObserver* observer_;
  ReadResult result_;
  int errors_ = 0;
  int position_ = 0;      // of the latest stored character in the current section
  int module_start_ = 2;  // position of the current module's first character
  Place module_place_;
  Place section_place_;
  bool overflowed_ = false;  // the current section is too long: the rest of it is passed over
  bool preface_seen_ = false;
  bool preface_refused_ = false;
  ShortString remark_;
};

void Reader::Refuse(Refusal reason, Place place) {
  ++errors_;
  Finding finding{place, Severity::kError, {}};
  finding.reason.Assign(kRefusalReasons[static_cast<int>(reason)]);
  findings_.Take(finding);
}

ReadResult Reader::Read() {
  ResetStore(store_);
  // A file written on Linux (LF line ends, UTF-8) is read as its code page 437 CR LF twin.
  const platform::TextForm form = file_.DetectForm();
  if (observer_ != nullptr) observer_->Form(form);
  ShortString header[kHeaderLines];
  std::int64_t body_line = 1;
  if (form.utf16) {
    Refuse(Refusal::kUtf16, {1, 1});
  } else {
    if (form.unmappable_line > 0) {
      Refuse(Refusal::kUnmappableCharacter, {form.unmappable_line, form.unmappable_column});
    }
    ReadHeader(header, body_line);
    ReadBody(body_line);
  }
  file_.Close();
  // A read that failed part-way would pass for the end of the file.
  if (file_.IoResult() != 0) {
    result_.readable = false;
    return result_;
  }
  store_.Title = header[0];
  store_.Ending = header[1];
  // The first run opens with line 3 and a blank, every later one with a second blank, each
  // within the 255 characters of a phrase.
  store_.OpeningLine = header[2];
  store_.OpeningLine.Append(' ');
  store_.FirstPhrase = store_.OpeningLine;
  store_.FirstPhrase.Append(' ');
  store_.OpenedSinceLoad = false;
  store_.SectionNo = 1;
  if (observer_ != nullptr) observer_->Finished(store_);
  return result_;
}

void Reader::ReadHeader(ShortString (&header)[kHeaderLines], std::int64_t& body_line) {
  int lines = 0;
  for (ShortString& line : header) {
    if (!file_.Eof()) ++lines;
    file_.ReadWholeLine(line);
  }
  body_line += lines;
  if (observer_ != nullptr) observer_->Header(header[0], header[1], header[2], lines);
  // The opening phrase is followed by a blank in the same 255 characters, as a module is.
  if (header[kHeaderLines - 1].Length() > kMaxModuleLength) {
    Refuse(Refusal::kOpeningTooLong, {kHeaderLines, kMaxModuleLength + 1});
  }
}

void Reader::ReadBody(std::int64_t first_line) {
  PlaceCounter places(first_line);
  while (!file_.Eof()) {
    const char c = file_.ReadChar();
    const Place place = places.Next();
    if (c == kSectionMark) {
      if (!StartSection(place)) return;
      places.Pass(c);
      continue;
    }
    if (store_.SectionNo == 0) {  // a preface before the sections: remarks, blank lines
      if (c == kModuleEnd) {
        // Once is enough: a preface may be as long as a file can be.
        if (!preface_refused_) Refuse(Refusal::kModuleEndBeforeSections, place);
        preface_refused_ = true;
      } else if (!IsBlank(c) && !preface_seen_ && observer_ != nullptr) {
        preface_seen_ = true;
        observer_->PrefaceText(place);
      }
      places.Pass(c);
      continue;
    }
    if (!overflowed_ && position_ == kSectionSize) {
      Refuse(Refusal::kSectionTooLong, place);
      overflowed_ = true;  // the rest of the section, up to the next "#", means nothing more
    }
    if (overflowed_) {
      places.Pass(c);
      continue;
    }
    store_.SectionText[store_.SectionNo][++position_] = c;
    if (position_ == module_start_) module_place_ = place;
    if (c != kModuleEnd) {
      places.Pass(c);
      continue;
    }
    EndModule(place);
    file_.SkipLine();  // a remark after "$" is neither stored nor counted
    places.EndLine();
  }
  if (observer_ != nullptr && file_.TextAfterEnd()) {
    observer_->Dropped(DroppedText::kAfterControlZ, places.Next());
  }
  FinishSections(places.LastLine());
}

bool Reader::StartSection(Place place) {
  if (store_.SectionNo > 0) CloseSection();
  if (store_.SectionNo == kSectionCount) {
    Refuse(Refusal::kTooManySections, place);
    return false;
  }
  ++store_.SectionNo;
  section_place_ = place;
  if (observer_ != nullptr) observer_->SectionMark(store_.SectionNo, place);
  position_ = 1;
  module_start_ = 2;
  overflowed_ = false;
  return true;
}

void Reader::CloseSection() {
  const int section = store_.SectionNo;
  // Text after the last "$": no module holds it.
  if (observer_ != nullptr && !overflowed_ && position_ >= module_start_) {
    const std::string_view unended(&store_.SectionText[section][module_start_],
                                   static_cast<std::size_t>(position_ - module_start_ + 1));
    const std::size_t text = unended.find_first_not_of(kBlankSpace);
    if (text != std::string_view::npos) {
      observer_->Dropped(DroppedText::kUnendedModule, PlaceIn(module_place_, unended, text));
    }
  }
  store_.SectionLength[section] = static_cast<std::int16_t>(position_ + 1);
  if (store_.ModuleCount[section] == 0 && !overflowed_) {
    Refuse(Refusal::kSectionWithoutModules, section_place_);
  }
}

void Reader::EndModule(Place end) {
  const int section = store_.SectionNo;
  const int length = position_ - module_start_;
  if (length == 0) {
    Refuse(Refusal::kEmptyModule, end);
  } else if (length > kMaxModuleLength) {
    Refuse(Refusal::kModuleTooLong, end);
  } else if (observer_ != nullptr) {
    const std::string_view text(&store_.SectionText[section][module_start_],
                                static_cast<std::size_t>(length));
    observer_->Module(section, module_start_, text, module_place_);
  }
  ++result_.modules[section - 1];
  std::int16_t& count = store_.ModuleCount[section];
  if (count < kMaxModules) ++count;
  if (observer_ != nullptr) {
    if (errors_ == 0) observer_->Progress(section, count, static_cast<std::int16_t>(position_));
    file_.ReadLine(remark_);
    observer_->Remark(remark_.View(), {end.line, end.column + 1});
  }
  module_start_ = position_ + 1;
}

void Reader::FinishSections(std::int64_t last_line) {
  if (store_.SectionNo == 0) {
    Refuse(Refusal::kNoSections, {last_line, 1});
    return;
  }
  CloseSection();
  if (store_.SectionNo < kSectionCount) Refuse(Refusal::kTooFewSections, {last_line, 1});
}

}  // namespace

Place PlaceIn(Place start, std::string_view text, std::size_t index) {
  Place place = start;
  bool after_cr = false;
  for (std::size_t i = 0; i < index && i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      ++place.line;
      place.column = 1;
    } else if (!(c == '\n' && after_cr)) {
      ++place.column;
    }
    after_cr = c == '\r';
  }
  return place;
}

ReadResult ReadPhraseFile(platform::TextFile& file, PhraseStore& store, FindingSink& findings,
                          ReadObserver* observer) {
  return Reader(file, store, findings, observer).Read();
}

}  // namespace vorkel

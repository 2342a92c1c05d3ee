#pragma once
// The one reader of phrase files: the title, the ending and the opening phrase on lines 1 to 3,
// then the four "#"-separated sections of "$"-terminated modules. It reads a file into a store
// and tells every error it finds as a finding, going on past each one wherever the rest of the
// file still means something; the loader takes the first error, the authors' check takes all.
// What else it meets, its progress among it, it tells its observer.
#include <array>
#include <cstdint>
#include <string_view>

#include "phrases/finding.h"
#include "platform/text_file.h"
#include "program/phrase_store.h"
#include "text/short_string.h"
#include "text/text_form.h"

namespace vorkel {

// Text of the file that no run uses, though it is no error.
enum class DroppedText : std::uint8_t {
  kUnendedModule,  // after the last "$" of a section: no "$" ends it
  kAfterControlZ,  // after a Ctrl-Z that ends the file before its end
};

// What the reader met, for rules that look at the text itself (the warnings) and for a display of
// its progress (the loader's). Each event is ignored unless an observer takes it.
class ReadObserver {
 public:
  virtual ~ReadObserver() = default;
  // The form the file was found in, before anything is read.
  virtual void Form(const platform::TextForm& /*form*/) {}
  // The header lines; lines is how many of the three the file has.
  virtual void Header(const platform::ShortString& /*title*/,
                      const platform::ShortString& /*ending*/,
                      const platform::ShortString& /*opening*/, int /*lines*/) {}
  // The "#" that begins section (1..4).
  virtual void SectionMark(int /*section*/, Place /*place*/) {}
  // A character other than a blank or a line end before the first "#".
  virtual void PrefaceText(Place /*place*/) {}
  // A module of a length that loads: its text without the "$", its first position in the
  // section and where it begins.
  virtual void Module(int /*section*/, int /*first*/, std::string_view /*text*/, Place /*start*/) {}
  // Past each module's "$" while the file has no error: the section's module count (at most
  // 150) and the position of its latest stored character.
  virtual void Progress(int /*section*/, std::int16_t /*count*/, std::int16_t /*position*/) {}
  // The rest of the line after a module's "$" (its first 255 characters), from place on.
  virtual void Remark(std::string_view /*text*/, Place /*place*/) {}
  // Text that no run uses, from place on.
  virtual void Dropped(DroppedText /*what*/, Place /*place*/) {}
  // The whole file is in the store.
  virtual void Finished(const PhraseStore& /*store*/) {}
};

struct ReadResult {
  bool readable = true;  // false when reading failed part-way: nothing read is to be trusted
  std::array<std::int32_t, kSectionCount> modules{};  // each section's "$", beyond 150 too
};

// The place of text[index], text beginning at start, counted as the reader counts: a CR ends a
// line, and an LF right after it belongs to that line end.
Place PlaceIn(Place start, std::string_view text, std::size_t index);

// Reads the file just opened for reading (Reset) into store, which it empties first, and closes
// it. Every error goes to findings; with none, the store holds the file with SectionNo 1, its
// sections not yet indexed. What it meets goes to observer, when there is one.
ReadResult ReadPhraseFile(platform::TextFile& file, PhraseStore& store, FindingSink& findings,
                          ReadObserver* observer = nullptr);

}  // namespace vorkel

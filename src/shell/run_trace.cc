/*
 * Writes a run's trace through one stdio stream: a numbered heading per sentence, then a line per
 * picked module with its place in the phrase file. Open has to succeed and Follow has to supply
 * the program and the places before Picked writes; until then picks are dropped. Print results are
 * not checked one by one, so Close gathers any write failure and reports it.
 */
#include "shell/run_trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "phrases/module_picker.h"
#include "platform/system_reason.h"
#include "text/text_form.h"

namespace vorkel {
namespace {

constexpr Place kOpeningPlace{3, 1};

std::string CannotWrite(int error) {
  return "jäljitystiedostoon ei voi kirjoittaa: " + platform::CreateReason(error);
}

}  // namespace

bool RunTrace::Open(const std::string& path,
                    std::initializer_list<const platform::TextFile*> guarded, std::string& reason) {
  // Opened without emptying it, so that a guarded file reached by any name is left whole.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    reason = CannotWrite(errno);
    return false;
  }
  const std::optional<platform::FileIdentity> opened = platform::IdentityOf(fd);
  // An identity that cannot be read refuses the file as well, since it could not be told from a
  // guarded one.
  if (!opened || std::any_of(guarded.begin(), guarded.end(),
                             [&opened](const auto* file) { return file->Holds(*opened); })) {
    ::close(fd);
    reason = "jäljitystiedosto ei voi olla lausetiedosto eikä tulostustiedosto";
    return false;
  }
  struct stat status {};
  // Only a regular file is emptied; ftruncate would fail on a pipe or a terminal, which has no old
  // content to remove.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) {
    // The reason is taken before close, which may change errno.
    reason = CannotWrite(errno);
    ::close(fd);
    return false;
  }
  // On success the stream owns the descriptor and fclose closes it; on failure it still has to be
  // closed here.
  file_ = ::fdopen(fd, "w");
  if (file_ == nullptr) {
    reason = CannotWrite(errno);
    ::close(fd);
  }
  return file_ != nullptr;
}

void RunTrace::Follow(const Program& p, std::string name, const PhraseFileCheck& check) {
  // Only the pointer is kept, so the program must outlive the picks.
  program_ = &p;
  name_ = std::move(name);
  for (const ModulePlace& module : check.module_places) {
    places_[{module.section, module.first}] = module.start;
  }
}

void RunTrace::WriteLine(Place place, std::string_view label, std::string_view text) {
  std::string line = platform::GlyphsToUtf8(text);
  // A module written over lines stays on the trace's one line.
  for (char& c : line) {
    // Safe after the conversion, as no byte of a multibyte UTF-8 character equals a newline or
    // tab.
    if (c == '\n' || c == '\t') c = ' ';
  }
  std::fprintf(file_, "%s:%lld:%lld: %.*s: %s\n", name_.c_str(), static_cast<long long>(place.line),
               static_cast<long long>(place.column), static_cast<int>(label.size()), label.data(),
               line.c_str());
}

void RunTrace::Picked(int section, int candidate, bool statement, std::string_view phrase) {
  if (file_ == nullptr || program_ == nullptr) return;
  // A run's first sentence opens with line 3; every later one with T1, or T2 as a statement.
  const bool opens = sentences_ == 0 || section == 1 || statement;
  if (opens) {
    ++sentences_;
    std::fprintf(file_, "%s %d\n", statement ? "toteamus" : "virke", sentences_);
    if (sentences_ == 1) {
      const std::string_view opening = program_->store.OpeningLine.View();  // line 3 and a blank
      WriteLine(kOpeningPlace, "avaus", opening.substr(0, opening.size() - 1));
    }
  }
  // ModuleStart turns the candidate into the first position that Follow used as key; a module
  // without an entry is still traced, with a default Place.
  const auto found = places_.find({section, ModuleStart(program_->store, section, candidate)});
  const Place place = found != places_.end() ? found->second : Place{};
  WriteLine(place, "T" + std::to_string(section), phrase);
}

bool RunTrace::Close(std::string& reason) {
  if (file_ == nullptr) return true;
  // fclose writes out the buffer, so a full disk may show only there; errno is saved first for an
  // error the stream already holds.
  const bool written = std::ferror(file_) == 0;
  const int error = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (written && closed) return true;
  reason = CannotWrite(written ? errno : error);
  return false;
}

RunTrace::~RunTrace() {
  if (file_ != nullptr) std::fclose(file_);
}

}  // namespace vorkel

// The phrase-file loader on arbitrary bytes: it loads or refuses with its message, a refused
// file leaves the store empty, and a loaded one carries a short run whose lines fit LineWidth.
// The authors' check agrees: no error exactly when the file loads, and the refusal names the
// line and reason of its first error.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "compose/generation_run.h"
#include "fuzz_support.h"
#include "phrases/check.h"
#include "phrases/loader.h"
#include "program/settings.h"
#include "shell/main_screen.h"
#include "testing/screen_texts.h"

namespace {

using namespace vorkel;
using screen_texts::kNotFound;
using screen_texts::kRefusal;

// The bytes live in memory; the loader opens them by a path like any phrase file.
std::string PathOfMemoryFile(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("phrases", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0) fuzz::Broken("memory file");
  for (std::size_t done = 0; done < size;) {
    const ssize_t count = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (count <= 0) fuzz::Broken("memory file write");
    done += static_cast<std::size_t>(count);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

void ExpectEmptyStore(const Program& p) {
  for (int n = 1; n <= kSectionCount; ++n) {
    fuzz::Expect(p.store.ModuleCount[n] == 0 && p.store.SectionLength[n] == 0,
                 "a refused file leaves the store empty");
  }
}

void ExpectLoadedStore(const Program& p) {
  for (int n = 1; n <= kSectionCount; ++n) {
    fuzz::Expect(p.store.ModuleCount[n] >= 1 && p.store.ModuleCount[n] <= kMaxModules,
                 "a loaded section holds 1..150 modules");
    fuzz::Expect(p.store.SectionLength[n] >= 3 && p.store.SectionLength[n] <= kSectionSize + 1,
                 "a loaded section's length lies within its text");
  }
}

void ExpectCheckAgrees(const std::string& path, const LoadResult& load) {
  const PhraseFileCheck check = CheckPhraseFile(path);
  const Finding* first_error = nullptr;
  for (const Finding& finding : check.findings) {
    if (finding.severity == Severity::kError) {
      first_error = &finding;
      break;
    }
  }
  if (load.status == LoadStatus::kNotFound) {
    fuzz::Expect(!check.readable, "the check cannot read what the loader cannot");
  } else if (load.Loaded()) {
    fuzz::Expect(check.readable && first_error == nullptr, "a file that loads has no error");
  } else {
    fuzz::Expect(first_error != nullptr && first_error->place.line == load.line &&
                     first_error->reason == load.reason,
                 "a refused file is refused for the check's first error");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto t = fuzz::MakeFuzzProgram();
  Program& p = t->p;
  InitSettings(p, "", "");
  // Its messages reach the console through the main screen, as in the program.
  MainScreen main_screen(p);
  p.MainScreen = &main_screen;
  const std::string path = PathOfMemoryFile(data, size);
  p.settings.InputFileName.Assign(path);
  const LoadResult load = LoadPhraseFile(p);
  ExpectCheckAgrees(path, load);
  if (!load.Loaded()) {
    const std::string row = p.console.Display().RowText(23);
    fuzz::Expect(
        row.find(kNotFound) != std::string::npos || row.find(kRefusal) != std::string::npos,
        "a file that is not loaded shows why");
    ExpectEmptyStore(p);
    return 0;
  }
  ExpectLoadedStore(p);
  p.settings.SentenceCount = static_cast<std::int16_t>(1 + size % 4);
  p.settings.ToPrinter = true;
  fuzz::Expect(RunGeneration(p) == RunOutcome::kDone, "the run goes to its end");
  fuzz::Expect(t->lst.LongestLine() <= p.settings.LineWidth, "no line is longer than LineWidth");
  fuzz::Expect(p.run.PhraseCounter == 0 && p.store.SectionNo == 1 && p.store.OpenedSinceLoad,
               "a run leaves the run state for the next one");
  return 0;
}

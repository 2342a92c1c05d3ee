#pragma once
// What every benchmark program shares: a heap allocation counter, phrase files of the sizes we
// measure on, and a program whose screen and keyboard go nowhere.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/allocation_counter.h"
#include "platform/clock.h"
#include "platform/printer_port.h"
#include "program/program.h"
#include "terminal/console.h"
#include "terminal/headless_terminal.h"

namespace vorkel::bench {

using platform::Allocations;

// The shape of a generated phrase file: sections x modules, each module of words in a range.
struct PhraseFileShape {
  int modules_per_section;
  int min_words;
  int max_words;
  int max_stored_per_section;  // module texts with their "$" stay within this
};

// Full size: 150 modules per section, close to 15000 stored characters in each.
inline constexpr PhraseFileShape kFullSize{150, 10, 16, 14990};
// The peers' grammar: four sections of 50 modules of 3 to 10 words.
inline constexpr PhraseFileShape kPeerShape{50, 3, 10, 14990};

// The modules of each section of a generated file, words joined by blanks; the same seed gives
// the same text.
std::vector<std::vector<std::string>> GenerateModules(const PhraseFileShape& shape,
                                                      std::uint32_t seed = 1);
// A path for name in a folder of this program's own, removed when it ends.
std::string TempPath(const std::string& name);
// Writes a phrase file of those modules (code page 437, CR LF) and returns its path, in a folder
// of its own.
std::string WritePhraseFile(const PhraseFileShape& shape, const std::string& name);

// A printer port that only counts the bytes it is given.
class CountingPort : public platform::PrinterPort {
 public:
  void Write(std::string_view bytes) override { bytes_ += static_cast<std::int64_t>(bytes.size()); }
  int IoResult() override { return 0; }
  std::int64_t Bytes() const { return bytes_; }

 private:
  std::int64_t bytes_ = 0;
};

// A whole program over a headless terminal, a fake clock that walks through the hundredths, and
// the counting port.
struct BenchProgram {
  BenchProgram();
  platform::HeadlessTerminal terminal;
  platform::FakeClock clock;
  platform::Console console{terminal, clock};
  CountingPort lst;
  Program p{console, clock, lst};
};

// Loads the phrase file at path into b (the bench stops with a message if it is refused).
void LoadOrDie(BenchProgram& b, const std::string& path);

}  // namespace vorkel::bench

#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "phrases/loader.h"
#include "testing/temp_folder.h"
#include "text/cp437.h"

namespace vorkel::bench {
namespace {

using platform::operator""_cp;

// Syllables of made-up Finnish-looking words, ä and ö included (code page 437).
constexpr std::string_view kSyllables[] = {
    "ka"_cp,  "lo"_cp, "vi"_cp,  "men"_cp, "ta"_cp,  "sä"_cp,  "ro"_cp, "ju"_cp,
    "kes"_cp, "po"_cp, "hal"_cp, "lin"_cp, "tö"_cp,  "ne"_cp,  "mi"_cp, "va"_cp,
    "sel"_cp, "ty"_cp, "ris"_cp, "ko"_cp,  "pää"_cp, "tös"_cp, "ar"_cp, "vo"_cp,
};

// A small linear congruential generator, so every run writes the same file.
class WordMaker {
 public:
  explicit WordMaker(std::uint32_t seed) : seed_(seed) {}
  int Below(int n) {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<int>((seed_ >> 8) % static_cast<std::uint32_t>(n));
  }
  std::string Word() {
    std::string word;
    for (int syllables = 2 + Below(3); syllables > 0; --syllables) {
      word += kSyllables[Below(std::size(kSyllables))];
    }
    return word;
  }

 private:
  std::uint32_t seed_;
};

// One module: words joined by blanks, now and then a compound ("+") or a comma; the last
// section's modules end a sentence.
std::string MakeModule(WordMaker& maker, int words, int section, std::size_t budget) {
  std::string module;
  for (int i = 0; i < words; ++i) {
    std::string next = maker.Word();
    if (i + 1 < words) {
      const int roll = maker.Below(10);
      next += roll == 0 ? "+" : roll == 1 ? ", " : " ";
    }
    if (module.size() + next.size() + 1 > budget) break;
    module += next;
  }
  while (!module.empty() && (module.back() == ' ' || module.back() == '+')) module.pop_back();
  if (section == 4) module += '.';
  return module;
}

}  // namespace

std::vector<std::vector<std::string>> GenerateModules(const PhraseFileShape& shape,
                                                      std::uint32_t seed) {
  WordMaker maker(seed);
  const std::size_t budget = std::min<std::size_t>(
      kMaxModuleLength,
      static_cast<std::size_t>(shape.max_stored_per_section / shape.modules_per_section) - 2);
  std::vector<std::vector<std::string>> sections(kSectionCount);
  for (int section = 1; section <= kSectionCount; ++section) {
    for (int m = 0; m < shape.modules_per_section; ++m) {
      const int words = shape.min_words + maker.Below(shape.max_words - shape.min_words + 1);
      sections[section - 1].push_back(MakeModule(maker, words, section, budget));
    }
  }
  return sections;
}

std::string TempPath(const std::string& name) {
  // A private folder of this program's own, removed with all it holds when the program ends.
  static const platform::TempFolder folder("vorkel-bench-");
  if (!folder.Made()) {
    std::fprintf(stderr, "no temp folder\n");
    std::exit(1);
  }
  return folder.PathOf(name);
}

std::string WritePhraseFile(const PhraseFileShape& shape, const std::string& name) {
  const std::string path = TempPath(name);
  std::ofstream out(path, std::ios::binary);
  out << "Hallinnon kehitt"
      << "\x84"
      << "misen ohjelma\r\n"
      << "Asia j"
      << "\x84\x84"
      << "p"
      << "\x94"
      << "yd"
      << "\x84"
      << "lle.\r\n"
      << "Aluksi on syyt"
      << "\x84"
      << " todeta, ett"
      << "\x84"
      << "\r\n";
  for (const auto& modules : GenerateModules(shape)) {
    out << '#';
    for (const std::string& module : modules) out << module << "$\r\n";
  }
  return path;
}

BenchProgram::BenchProgram() {
  // Hundredths that move on at every reading, as a real clock's would over a long run.
  std::vector<int> hundredths(100);
  for (int i = 0; i < 100; ++i) hundredths[i] = (i * 37) % 100;
  clock.SetHundredthsSequence(std::move(hundredths));
}

void LoadOrDie(BenchProgram& b, const std::string& path) {
  b.p.settings.InputFileName.Assign(path);
  ResetStore(b.p.store);
  if (!LoadPhraseFile(b.p).Loaded()) {
    std::fprintf(stderr, "phrase file refused: %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace vorkel::bench

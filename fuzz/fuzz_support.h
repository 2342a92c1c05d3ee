#pragma once
// What the fuzz targets share: a program over scripted keys and a fake clock whose printer port
// keeps each write apart, so the lines a run emits can be measured; and a stop that reports a
// broken promise as a crash, which the fuzzer keeps as a finding.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testing/test_program.h"

namespace vorkel::fuzz {

[[noreturn]] inline void Broken(const char* promise) {
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

inline void Expect(bool kept, const char* promise) {
  if (!kept) Broken(promise);
}

// Keeps every write as it came; a line of a run is a write followed by a write of just CR LF
// (titles and endings end otherwise, and a line never is CR LF, as it starts with its margin).
class WriteLog : public platform::PrinterPort {
 public:
  void Write(std::string_view bytes) override { writes_.emplace_back(bytes); }
  int IoResult() override { return 0; }

  const std::vector<std::string>& Writes() const { return writes_; }
  std::size_t LongestLine() const {
    std::size_t longest = 0;
    for (std::size_t i = 0; i + 1 < writes_.size(); ++i) {
      if (writes_[i + 1] == "\r\n" && writes_[i].size() > longest) longest = writes_[i].size();
    }
    return longest;
  }

 private:
  std::vector<std::string> writes_;
};

using FuzzProgram = TestProgramOn<platform::ScriptedTerminal, platform::FakeClock, WriteLog>;

inline std::unique_ptr<FuzzProgram> MakeFuzzProgram() {
  return MakeTestProgram<platform::ScriptedTerminal, platform::FakeClock, WriteLog>();
}

}  // namespace vorkel::fuzz

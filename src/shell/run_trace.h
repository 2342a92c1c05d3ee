#pragma once
// --trace FILE of a batch run: for every sentence its number, then each module it took as
// "PHRASEFILE:LINE:COL: T2: text" (UTF-8), so that an editor's quickfix list jumps to each. The
// run's own output is the same with or without it.
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "phrases/check.h"
#include "platform/text_file.h"
#include "program/pick_observer.h"
#include "program/program.h"

namespace vorkel {

class RunTrace final : public PickObserver {
 public:
  // Creates the trace file, or empties it, unless one of the guarded files (the phrase file, the
  // output) holds it, which is asked of what was opened before anything is emptied; false with
  // the reason (Finnish, UTF-8) when it cannot or may not.
  bool Open(const std::string& path, std::initializer_list<const platform::TextFile*> guarded,
            std::string& reason);
  // The modules' places of the loaded phrase file, which the trace calls name.
  void Follow(const Program& p, std::string name, const PhraseFileCheck& check);
  void Picked(int section, int candidate, bool statement, std::string_view phrase) override;
  // Writes the rest out and closes; false with the reason when writing failed.
  bool Close(std::string& reason);
  ~RunTrace() override;

 private:
  void WriteLine(Place place, std::string_view label, std::string_view text);

  std::FILE* file_ = nullptr;
  const Program* program_ = nullptr;
  std::string name_;
  std::map<std::pair<int, int>, Place> places_;  // (section, first position) -> its place
  int sentences_ = 0;
};

}  // namespace vorkel

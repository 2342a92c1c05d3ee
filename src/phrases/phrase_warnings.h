#pragma once
// The rules for phrase files that load but surprise: each names the place and what the author
// can change. They look at what the reader met and tell each case as a warning.
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "phrases/phrase_reader.h"

namespace vorkel {

class PhraseWarnings final : public ReadObserver {
 public:
  explicit PhraseWarnings(FindingSink& findings) : findings_(findings) {}

  void Header(const platform::ShortString& title, const platform::ShortString& ending,
              const platform::ShortString& opening, int lines) override;
  void Form(const platform::TextForm& form) override;
  void PrefaceText(Place place) override;
  void Module(int section, int first, std::string_view text, Place start) override;
  void Remark(std::string_view text, Place place) override;
  void Dropped(DroppedText what, Place place) override;
  void Finished(const PhraseStore& store) override;

 private:
  struct SeenModule {
    int first;  // its first position in the section
    Place start;
  };
  void Warn(Place place, std::string_view reason, std::int32_t removable = 0);
  void WarnOfModuleText(int section, std::string_view text, Place start);
  void WarnOfUnreachable(const PhraseStore& store, int section);

  FindingSink& findings_;
  std::array<std::vector<SeenModule>, kSectionCount> modules_;
  std::array<std::unordered_map<std::string_view, Place>, kSectionCount> texts_;
};

}  // namespace vorkel

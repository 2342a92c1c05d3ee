#pragma once
// Fills a section of the store by hand, as a load would: modules at positions 2.., each followed
// by "$", SectionLength one past the last "$", ModuleCount the number of modules, and the
// index of where each candidate's module lies.
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "program/module_index.h"
#include "program/phrase_format.h"
#include "program/phrase_store.h"

namespace vorkel {

template <typename Modules>
void FillSectionFrom(PhraseStore& store, int section, const Modules& modules) {
  int position = 1;
  for (std::string_view module : modules) {
    for (char c : module) store.SectionText[section][++position] = c;
    store.SectionText[section][++position] = kModuleEnd;
  }
  store.SectionLength[section] = static_cast<std::int16_t>(position + 1);
  store.ModuleCount[section] = static_cast<std::int16_t>(std::size(modules));
  store.UseCount[section].Fill(0);
  IndexModules(store, section);
}

inline void FillSection(PhraseStore& store, int section,
                        std::initializer_list<std::string_view> modules) {
  FillSectionFrom(store, section, modules);
}

}  // namespace vorkel

#pragma once
// The Finnish checker over libvoikko and its dictionary (voikko-fi). The library is loaded when a
// checker is first opened, so runs that check nothing never map it.
#include <memory>
#include <string>

#include "platform/finnish_checker.h"

namespace vorkel::platform {

struct OpenedChecker {
  std::unique_ptr<FinnishChecker> checker;  // null when no checker could be opened
  bool library_missing = false;  // then whether the library is missing or lacks a routine,
  std::string reason;            // and why, in the library's own words (UTF-8)
};

// Opens the Finnish dictionary; a missing library or dictionary is told in reason.
OpenedChecker OpenVoikkoChecker();

}  // namespace vorkel::platform

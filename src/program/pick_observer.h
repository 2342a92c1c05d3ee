#pragma once
// Told of each module a run takes, for a trace of the run; a run without one pays a test of a
// pointer per module.
#include <string_view>

namespace vorkel {

class PickObserver {
 public:
  virtual ~PickObserver() = default;
  // The run took candidate of section, whose text (without its blank) is phrase; statement: the
  // module opens a statement.
  virtual void Picked(int section, int candidate, bool statement, std::string_view phrase) = 0;
};

}  // namespace vorkel

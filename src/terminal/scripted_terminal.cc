/*
 * Plays queued keys back in order: typing appends to keys_, and WaitKey moves next_ along it.
 */
#include "terminal/scripted_terminal.h"

namespace vorkel::platform {

void ScriptedTerminal::Type(std::string_view keys) {
  for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

void ScriptedTerminal::TypeExtended(int scan_code) {
  keys_.push_back(kExtendedKey | scan_code);
}

int ScriptedTerminal::WaitKey() {
  if (next_ >= keys_.size()) throw KeysExhausted{};
  // Taking a key ends any hold, so later polls answer from the queue.
  held_polls_ = 0;
  return keys_[next_++];
}

bool ScriptedTerminal::KeyWaiting() {
  if (held_polls_ > 0) {
    --held_polls_;
    return false;
  }
  return next_ < keys_.size();
}

}  // namespace vorkel::platform

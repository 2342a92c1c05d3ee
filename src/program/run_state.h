#pragma once
// What a generation run works on: the phrase being flowed, the line being composed, the phrases
// kept for speech, and the counters and flags that carry from call to call.
#include <cstdint>

#include "text/short_string.h"

namespace vorkel {

struct RunState {
  platform::ShortString Phrase;           // one module and a blank; consumed by ComposePhrase
  platform::ShortString LastPhrase{" "};  // the phrase of the latest ComposePhrase call
  platform::ShortString SpeechPhrase;     // the phrase spoken at the end of the current call
  platform::ShortString Line;             // the output line under construction
  std::int32_t PhraseCounter = 0;         // slots composed in this run (32-bit: long runs end)
  bool Capitalize = false;                // the next phrase opens a statement
  bool JoinMark = false;                  // the word just measured ends with "+"
  bool HyphenPending = false;             // the latest ordinary word ended with "+"
  std::uint8_t ModuleNo = 0;              // the candidate chosen by the latest pick
  std::uint32_t RandomSeed = 0;
  bool DiskFailed = false;  // creating or writing the disk file failed this run
};

}  // namespace vorkel

#pragma once
// What a generation run works on: the phrase being flowed, the line being composed, the phrases
// kept for speech, and the counters and flags that carry from call to call.
#include <array>
#include <cstdint>

#include "program/module_index.h"
#include "text/short_string.h"

namespace vorkel {

struct RunState {
  // One module and a blank; consumed by ComposePhrase.
  platform::ShortString& Phrase() { return phrases_[phrase_]; }
  const platform::ShortString& Phrase() const { return phrases_[phrase_]; }
  // The phrase of the latest ComposePhrase call.
  platform::ShortString& LastPhrase() { return phrases_[last_]; }
  const platform::ShortString& LastPhrase() const { return phrases_[last_]; }
  // The phrase spoken at the end of the current call.
  platform::ShortString& SpeechPhrase() { return phrases_[speech_]; }
  const platform::ShortString& SpeechPhrase() const { return phrases_[speech_]; }
  // The phrase becomes the last one and the last one the spoken one: the three rotate, nothing is
  // copied. Phrase is then the buffer the spoken one left, emptied.
  void KeepPhrase() {
    const std::uint8_t freed = speech_;
    speech_ = last_;
    last_ = phrase_;
    phrase_ = freed;
    phrases_[phrase_].Clear();
  }
  // The same, but Phrase stays where it is and the last one is a copy of it.
  void KeepCopyOfPhrase() {
    const std::uint8_t freed = speech_;
    speech_ = last_;
    last_ = freed;
    phrases_[last_] = phrases_[phrase_];
  }

  platform::ShortString Line;      // the output line under construction
  PhraseWords ModuleWords;         // of Phrase when it is a module just extracted; consumed with it
  std::int32_t PhraseCounter = 0;  // slots composed in this run (32-bit: long runs end)
  bool Capitalize = false;         // the next phrase opens a statement
  bool JoinMark = false;           // the word just measured ends with "+"
  bool HyphenPending = false;      // the latest ordinary word ended with "+"
  bool PhraseAscii = false;        // the phrase being flowed is known to be printable ASCII
  bool LineAscii = false;          // so is all that went into Line
  std::uint8_t ModuleNo = 0;       // the candidate chosen by the latest pick
  std::uint32_t RandomSeed = 0;
  bool DiskFailed = false;  // creating or writing the disk file failed this run

 private:
  std::array<platform::ShortString, 3> phrases_{platform::ShortString{}, platform::ShortString{" "},
                                                platform::ShortString{}};
  std::uint8_t phrase_ = 0;
  std::uint8_t last_ = 1;
  std::uint8_t speech_ = 2;
};

}  // namespace vorkel

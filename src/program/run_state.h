#pragma once
// What a generation run works on: the phrase being flowed, the line being composed, the phrases
// kept for speech, and the counters and flags that carry from call to call.
#include <array>
#include <cstdint>
#include <string_view>

#include "program/module_index.h"
#include "text/short_string.h"

namespace vorkel {

struct RunState {
  // One module and a blank; consumed by ComposePhrase.
  platform::ShortString& Phrase() { return Held(phrase_); }
  const platform::ShortString& Phrase() const { return Held(phrase_); }
  // The phrase of the latest ComposePhrase call.
  platform::ShortString& LastPhrase() { return Held(last_); }
  const platform::ShortString& LastPhrase() const { return Held(last_); }
  // The phrase spoken at the end of the current call.
  platform::ShortString& SpeechPhrase() { return Held(speech_); }
  const platform::ShortString& SpeechPhrase() const { return Held(speech_); }
  // Phrase := text, which is not copied unless a phrase is asked for: it must stay as it is
  // while it is held (a module's text in the store's index, during a run).
  void PhraseIs(std::string_view text) { views_[phrase_] = text; }
  // What Phrase holds, without a copy.
  std::string_view PhraseText() const {
    return views_[phrase_].data() != nullptr ? views_[phrase_] : phrases_[phrase_].View();
  }
  // Whether Phrase is the text PhraseIs gave it, starting at text.
  bool PhraseIsTextAt(const char* text) const { return views_[phrase_].data() == text; }
  // Copies every held text, so that nothing depends on where it was.
  void CopyHeldTexts() {
    for (std::size_t i = 0; i < phrases_.size(); ++i) Held(i);
  }
  // The phrase becomes the last one and the last one the spoken one: the three rotate, nothing is
  // copied. Phrase is then the buffer the spoken one left, emptied.
  void KeepPhrase() {
    const std::uint8_t freed = speech_;
    speech_ = last_;
    last_ = phrase_;
    phrase_ = freed;
    phrases_[phrase_].Clear();
    views_[phrase_] = {};
  }
  // The same, but Phrase stays where it is and the last one is a copy of it.
  void KeepCopyOfPhrase() {
    const std::uint8_t freed = speech_;
    speech_ = last_;
    last_ = freed;
    views_[last_] = {};
    phrases_[last_] = Held(phrase_);
  }

  platform::ShortString Line;      // the output line under construction
  PhraseWords ModuleWords;         // of Phrase while it is the text ExtractModule left there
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
  // Buffer i, its text copied in first when it holds one by PhraseIs.
  platform::ShortString& Held(std::size_t i) const {
    if (views_[i].data() != nullptr) {
      phrases_[i].Assign(views_[i]);
      views_[i] = {};
    }
    return phrases_[i];
  }

  mutable std::array<platform::ShortString, 3> phrases_{
      platform::ShortString{}, platform::ShortString{" "}, platform::ShortString{}};
  mutable std::array<std::string_view, 3> views_{};
  std::uint8_t phrase_ = 0;
  std::uint8_t last_ = 1;
  std::uint8_t speech_ = 2;
};

}  // namespace vorkel

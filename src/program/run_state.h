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
  platform::ShortString& Phrase() { return Held(turn_); }
  const platform::ShortString& Phrase() const { return Held(turn_); }
  // The phrase of the latest ComposePhrase call.
  platform::ShortString& LastPhrase() { return Held(kBefore[turn_]); }
  const platform::ShortString& LastPhrase() const { return Held(kBefore[turn_]); }
  // The phrase spoken at the end of the current call.
  platform::ShortString& SpeechPhrase() { return Held(kAfter[turn_]); }
  const platform::ShortString& SpeechPhrase() const { return Held(kAfter[turn_]); }
  // Phrase := text, which is not copied unless a phrase is asked for: it must stay as it is
  // while it is held (a module's text in the store's index, during a run).
  void PhraseIs(std::string_view text) { views_[turn_] = text; }
  // What Phrase holds, without a copy.
  std::string_view PhraseText() const {
    return views_[turn_].data() != nullptr ? views_[turn_] : phrases_[turn_].View();
  }
  // Whether Phrase is the text PhraseIs gave it, starting at text.
  bool PhraseIsTextAt(const char* text) const { return views_[turn_].data() == text; }
  // Copies every held text, so that nothing depends on where it was.
  void CopyHeldTexts() {
    for (std::size_t i = 0; i < phrases_.size(); ++i) Held(i);
  }
  // The phrase becomes the last one and the last one the spoken one: the three buffers take the
  // next turn, nothing is copied. Phrase is then the buffer the spoken one left, emptied.
  void KeepPhrase() {
    turn_ = kAfter[turn_];
    phrases_[turn_].Clear();
    views_[turn_] = {};
  }
  // The same, but Phrase is a copy of the phrase, which becomes the last one as it was.
  void KeepCopyOfPhrase() {
    const std::uint8_t next = kAfter[turn_];
    views_[next] = {};
    phrases_[next] = Held(turn_);
    turn_ = next;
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

  // Phrase is buffer turn_, the last phrase the one before it, the spoken one the one after it.
  static constexpr std::array<std::uint8_t, 3> kBefore{2, 0, 1};
  static constexpr std::array<std::uint8_t, 3> kAfter{1, 2, 0};

  mutable std::array<platform::ShortString, 3> phrases_{
      platform::ShortString{}, platform::ShortString{}, platform::ShortString{" "}};
  mutable std::array<std::string_view, 3> views_{};
  std::uint8_t turn_ = 0;
};

}  // namespace vorkel

#pragma once
// Decoded texts turned into sound in a thread of its own, so that reading the port never waits
// for speech: each text is handed to espeak-ng (Finnish voice), started with an argument vector
// and no shell, either to play it or to give its audio for a WAV file. espeak-ng never writes to
// the terminal: its messages go to the log or nowhere. A text it fails on (a message, or an exit
// code other than 0) is counted; the first failure is noted in the log. espeak-ng runs in a process
// group of its own, which is killed whole when speaking is cut off; a text's audio is bounded.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "puhe/wav_file.h"

namespace vorkel::puhe {

struct VoiceTally {
  int spoken = 0;
  int failed = 0;
  int dropped = 0;  // left behind by played speech, or queued or cut off when the voice ended
  std::string first_failure;  // why the first failed text failed, in Finnish
  std::string log_failure;    // why the log could not be written, when it could not
};

class Voice {
 public:
  // Plays each text, or appends its audio to wav when wav is given (it must outlive the voice).
  // log_fd takes espeak-ng's messages; -1 drops them.
  Voice(WavFile* wav, int log_fd);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Queues a text and returns at once. Played speech that falls far behind drops its oldest
  // texts; audio for a file keeps them all.
  void Say(std::string text);
  // Ends the voice: the queued texts are still spoken, until the deadline passes or hurry turns
  // non-zero; then the text being spoken is cut off and the rest are dropped.
  void Finish(std::chrono::steady_clock::time_point deadline,
              const volatile std::sig_atomic_t& hurry);
  VoiceTally Tally();

 private:
  void SpeakQueued();
  void Speak(const std::string& text);
  // Runs espeak-ng for text; its standard output is kept in audio when audio is given, its
  // messages in messages. Returns its exit code (128 + signal when killed), kSpeechTooMuchAudio
  // for audio beyond its bound, or kSpeechNotStarted when it could not be started.
  int RunSpeech(const std::string& text, std::string* audio, std::string& messages);
  void CountFailure(const std::string& text, const std::string& reason);
  void NoteLogError(int error);

  WavFile* wav_;
  int log_fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> queue_;
  bool finishing_ = false;  // no more texts come
  std::atomic<bool> cut_ =
      false;           // what is left is dropped; read in the wait on espeak-ng's pipes too
  bool busy_ = false;  // a text is being spoken
  pid_t child_ = -1;   // the espeak-ng now speaking, under mutex_
  VoiceTally tally_;
  std::thread worker_;
};

}  // namespace vorkel::puhe

#pragma once
// Decoded texts turned into sound in a thread of its own, so that reading the port never waits
// for speech: each text is handed to espeak-ng (Finnish voice), started with an argument vector
// and no shell, either to play it or to give its audio for a WAV file.
#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "puhe/wav_file.h"

namespace vorkel::puhe {

class Voice {
 public:
  // Plays each text, or appends its audio to wav when wav is given (it must outlive the voice).
  explicit Voice(WavFile* wav = nullptr);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Queues a text and returns at once. Played speech that falls far behind drops its oldest
  // texts; audio for a file keeps them all.
  void Say(std::string text);
  // Ends the voice: playing stops at once, and the audio of every queued text still goes to the
  // file.
  void Stop();

 private:
  void SpeakQueued();
  void Play(const std::string& text);
  void Record(const std::string& text);
  // Runs espeak-ng for text; its standard output is kept in audio when audio is given. Returns
  // its exit code (128 + signal when killed), or -1 when it could not be started.
  int RunSpeech(const std::string& text, std::string* audio);
  void WarnOnce(int status, const char* what);

  WavFile* wav_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  pid_t child_ = -1;  // the espeak-ng now playing, under mutex_
  bool warned_ = false;
  std::thread worker_;
};

}  // namespace vorkel::puhe

#pragma once
// Decoded texts turned into sound in a thread of its own, so that reading the port never waits
// for speech: each text is handed to espeak-ng (Finnish voice), started with an argument vector
// and no shell, either to play it or to give its audio for a WAV file. espeak-ng never writes to
// the terminal: its messages go to the log or nowhere. A text it fails on (a message, or an exit
// code other than 0) is counted; the first failure is noted in the log. espeak-ng runs in a process
// group of its own, which is killed whole when speaking is cut off; a text's audio is bounded.
// Its end is its exit: what it started and left holding its pipes is not waited for.
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <mutex>
#include <string>

#include "companion/drained_queue.h"
#include "puhe/wav_file.h"

namespace vorkel::puhe {

struct VoiceTally {
  int spoken = 0;
  int failed = 0;
  int dropped = 0;            // queued or cut off when the voice ended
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

  // Queues a text and returns at once.
  void Say(std::string text);
  // How many more texts the queue takes: some minutes of speech. The reader stops at 0.
  std::size_t Room() { return queue_.Room(); }
  // Ends the voice: the queued texts are still spoken, until the deadline passes or hurry turns
  // non-zero; then the text being spoken is cut off and the rest are dropped.
  void Finish(std::chrono::steady_clock::time_point deadline,
              const volatile std::sig_atomic_t& hurry);
  VoiceTally Tally();

 private:
  void Speak(const std::string& text);
  void CutOff();
  // Runs espeak-ng for text; its standard output is kept in audio when audio is given, its
  // messages in messages. Returns its exit code (128 + signal when killed), kSpeechTooMuchAudio
  // for audio beyond its bound, or kSpeechNotStarted when it could not be started.
  int RunSpeech(const std::string& text, std::string* audio, std::string& messages);
  void CountFailure(const std::string& text, const std::string& reason);
  void NoteLogError(int error);

  WavFile* wav_;
  int log_fd_;
  std::mutex mutex_;  // over child_ and tally_
  pid_t child_ = -1;  // the espeak-ng now speaking
  VoiceTally tally_;
  companion::DrainedQueue<std::string> queue_;  // last: its thread speaks from the start
};

}  // namespace vorkel::puhe

#include "puhe/voice.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace vorkel::puhe {
namespace {

// Some minutes of speech; beyond that the listener is better served by what comes now.
constexpr std::size_t kMostQueuedTexts = 64;

void CloseQuietly(int fd) {
  if (fd >= 0) close(fd);
}

// In the child: what the reader blocked or ignored must not reach espeak-ng.
[[noreturn]] void ExecSpeech(char* const* argv, int out_fd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  const int null_fd = open("/dev/null", O_RDWR);
  if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
  if (out_fd >= 0) dup2(out_fd, STDOUT_FILENO);
  execvp(argv[0], argv);
  _exit(127);
}

// The voice, where the audio goes, then the text.
std::vector<std::string> SpeechCommand(const std::string& text, bool to_stdout) {
  std::vector<std::string> command = {"espeak-ng", "-v", "fi"};
  if (to_stdout) command.push_back("--stdout");
  command.push_back("--");  // the text comes from outside: it is never an option
  command.push_back(text);
  return command;
}

int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Voice::Voice(WavFile* wav) : wav_(wav), worker_([this] { SpeakQueued(); }) {}

Voice::~Voice() {
  Stop();
}

void Voice::Say(std::string text) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (wav_ == nullptr && queue_.size() >= kMostQueuedTexts) queue_.pop_front();
    queue_.push_back(std::move(text));
  }
  wake_.notify_one();
}

void Voice::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (wav_ == nullptr) queue_.clear();
    if (child_ > 0 && wav_ == nullptr) kill(child_, SIGTERM);
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void Voice::SpeakQueued() {
  for (;;) {
    std::string text;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      text = std::move(queue_.front());
      queue_.pop_front();
    }
    if (wav_ != nullptr) {
      Record(text);
    } else {
      Play(text);
    }
  }
}

void Voice::Play(const std::string& text) {
  const int status = RunSpeech(text, nullptr);
  if (status != 0 && status != 128 + SIGTERM) WarnOnce(status, "ei puhunut");
}

void Voice::Record(const std::string& text) {
  std::string audio;
  const int status = RunSpeech(text, &audio);
  const std::optional<WavAudio> wav = ReadWav(audio);
  if (status == 0 && wav && wav_->Append(*wav)) return;
  WarnOnce(status, "ei antanut ääntä tiedostoon");
}

// One line is enough: the same cause would repeat it for every text.
void Voice::WarnOnce(int status, const char* what) {
  if (warned_) return;
  warned_ = true;
  if (status == 127 || status < 0) {
    std::fputs("vorkel-puhe: espeak-ng ei käynnisty (Debian-paketti espeak-ng)\n", stderr);
  } else {
    std::fprintf(stderr, "vorkel-puhe: espeak-ng %s (tila %d)\n", what, status);
  }
}

int Voice::RunSpeech(const std::string& text, std::string* audio) {
  std::vector<std::string> command = SpeechCommand(text, audio != nullptr);
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  int out[2] = {-1, -1};
  if (audio != nullptr && pipe2(out, O_CLOEXEC) != 0) return -1;
  pid_t child = -1;
  {
    // A Stop between fork and this record would miss the child; the lock closes that gap.
    std::lock_guard lock(mutex_);
    if (stopping_ && audio == nullptr) return -1;
    child = fork();
    if (child == 0) ExecSpeech(argv.data(), out[1]);
    child_ = child;
  }
  CloseQuietly(out[1]);
  if (child < 0) {
    CloseQuietly(out[0]);
    return -1;
  }
  if (audio != nullptr) {
    char buffer[1 << 14];
    for (;;) {
      const ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      audio->append(buffer, static_cast<std::size_t>(got));
    }
    CloseQuietly(out[0]);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::lock_guard lock(mutex_);
  child_ = -1;
  return ExitCode(status);
}

}  // namespace vorkel::puhe

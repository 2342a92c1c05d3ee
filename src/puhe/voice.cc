#include "puhe/voice.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

#include "companion/outside_text.h"
#include "platform/system_reason.h"
#include "platform/write_all.h"
#include "puhe/reports.h"

namespace vorkel::puhe {
namespace {

// Some minutes of speech; beyond that the writer waits.
constexpr std::size_t kMostQueuedTexts = 64;
// espeak-ng's messages kept per text: enough for the log, bounded whatever it writes.
constexpr std::size_t kMostMessageBytes = 1 << 16;
// How often a wait for espeak-ng's output looks whether the text is cut off or espeak-ng has ended.
constexpr int kLookMs = 50;
// After espeak-ng's exit, how long what it wrote is still read from pipes that something it
// started holds open.
constexpr auto kDrainAfterExit = std::chrono::milliseconds(100);

void CloseQuietly(int fd) {
  if (fd >= 0) close(fd);
}

// To the log, when there is one: 0, or the errno of the write that failed.
int WriteToLog(int fd, std::string_view bytes) {
  return fd >= 0 ? platform::WriteAll(fd, bytes) : 0;
}

// In the child: what the reader blocked or ignored must not reach espeak-ng, and nothing of it
// reaches the terminal. A group of its own keeps the terminal's Ctrl-C from cutting the text
// short: the companion decides when speaking stops.
[[noreturn]] void ExecSpeech(char* const* argv, int out_fd, int error_fd) {
  setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  const int null_fd = open("/dev/null", O_RDWR);
  if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
  dup2(out_fd >= 0 ? out_fd : null_fd, STDOUT_FILENO);
  dup2(error_fd >= 0 ? error_fd : null_fd, STDERR_FILENO);
  execvp(argv[0], argv);
  _exit(kSpeechCommandNotFound);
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

enum class Collected { kWhole, kTooMuchAudio, kCut };

// Whether child has ended; it is left a zombie, so that its process group stays its own.
bool HasEnded(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child;
}

// Reads both pipes to their ends, or until the audio passes its bound or cut is set; once child
// has ended, only what it left in them (something it started may hold them open for ever). A pipe
// is -1 when there is none.
Collected Collect(pid_t child, int out_fd, std::string* audio, int error_fd, std::string& messages,
                  const std::atomic<bool>& cut) {
  using Clock = std::chrono::steady_clock;
  pollfd pipes[2] = {{out_fd, POLLIN, 0}, {error_fd, POLLIN, 0}};
  char buffer[1 << 14];
  std::optional<Clock::time_point> drain_until;
  while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
    if (cut.load()) return Collected::kCut;
    if (!drain_until && HasEnded(child)) drain_until = Clock::now() + kDrainAfterExit;
    if (drain_until && Clock::now() >= *drain_until) break;
    const int ready = poll(pipes, 2, kLookMs);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    for (int which = 0; which < 2; ++which) {
      if (pipes[which].fd < 0 || pipes[which].revents == 0) continue;
      const ssize_t got = read(pipes[which].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        pipes[which].fd = -1;
        continue;
      }
      const std::size_t size = static_cast<std::size_t>(got);
      if (which == 0) {
        if (audio->size() + size > kMostSpeechAudioBytes) return Collected::kTooMuchAudio;
        audio->append(buffer, size);
      } else if (messages.size() < kMostMessageBytes) {
        messages.append(buffer, size);
      }
    }
  }
  return Collected::kWhole;
}

}  // namespace

Voice::Voice(WavFile* wav, int log_fd)
    : wav_(wav),
      log_fd_(log_fd),
      queue_(
          kMostQueuedTexts, [this](std::string& text) { Speak(text); }, [this] { CutOff(); }) {}

Voice::~Voice() {
  static const volatile std::sig_atomic_t kNow = 1;
  Finish(std::chrono::steady_clock::now(), kNow);
}

void Voice::Say(std::string text) {
  queue_.Push(std::move(text));
}

void Voice::Finish(std::chrono::steady_clock::time_point deadline,
                   const volatile std::sig_atomic_t& hurry) {
  const std::size_t left = queue_.Finish(deadline, hurry).size();
  std::lock_guard lock(mutex_);
  tally_.dropped += static_cast<int>(left);
}

// The whole group, whatever it does with SIGTERM and whatever it started.
void Voice::CutOff() {
  std::lock_guard lock(mutex_);
  if (child_ > 0) kill(-child_, SIGKILL);
}

VoiceTally Voice::Tally() {
  std::lock_guard lock(mutex_);
  return tally_;
}

void Voice::Speak(const std::string& text) {
  std::string audio;
  std::string messages;
  int status = RunSpeech(text, wav_ != nullptr ? &audio : nullptr, messages);
  const int log_error = WriteToLog(log_fd_, companion::TerminalSafe(messages));
  std::string reason;
  if (status == 0 && messages.empty() && wav_ != nullptr) {
    // The file is written only by this thread, and only with whole audio.
    const std::optional<WavAudio> wav = ReadWav(audio);
    if (!wav) {
      reason = "espeak-ng ei antanut WAV-ääntä";
    } else if (!wav_->Append(*wav)) {
      reason = "WAV-tiedoston kirjoitus epäonnistui";
    }
  } else if (status != 0 || !messages.empty()) {
    reason = SpeechFailureReason(status, messages);
  }
  std::lock_guard lock(mutex_);
  NoteLogError(log_error);
  if (queue_.Cut() && status != 0) {
    ++tally_.dropped;  // cut off by Finish
  } else if (!reason.empty()) {
    CountFailure(text, reason);
  } else {
    ++tally_.spoken;
  }
}

// The first failure is noted; the same cause would repeat it for every text.
void Voice::CountFailure(const std::string& text, const std::string& reason) {
  if (tally_.failed++ > 0) return;
  tally_.first_failure = reason;
  NoteLogError(WriteToLog(log_fd_, "vorkel-puhe: puhe epäonnistui tekstissä '" + text + "': " +
                                       reason + "; seuraavat epäonnistumiset vain lasketaan\n"));
}

// The first lost log write is kept for the report.
void Voice::NoteLogError(int error) {
  if (error != 0 && tally_.log_failure.empty()) tally_.log_failure = platform::SystemReason(error);
}

int Voice::RunSpeech(const std::string& text, std::string* audio, std::string& messages) {
  std::vector<std::string> command = SpeechCommand(text, audio != nullptr);
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  int out[2] = {-1, -1};
  int errors[2] = {-1, -1};
  if ((audio != nullptr && pipe2(out, O_CLOEXEC) != 0) || pipe2(errors, O_CLOEXEC) != 0) {
    for (int fd : {out[0], out[1]}) CloseQuietly(fd);
    return kSpeechNotStarted;
  }
  pid_t child = -1;
  {
    // A cut between fork and this record would miss the child; the lock closes that gap.
    std::lock_guard lock(mutex_);
    if (!queue_.Cut()) child = fork();
    if (child == 0) ExecSpeech(argv.data(), out[1], errors[1]);
    // Here as well as in the child, so that the group is there before anyone signals it.
    if (child > 0) setpgid(child, child);
    child_ = child;
  }
  CloseQuietly(out[1]);
  CloseQuietly(errors[1]);
  const Collected collected = child > 0
                                  ? Collect(child, out[0], audio, errors[0], messages, queue_.Cut())
                                  : Collected::kWhole;
  CloseQuietly(out[0]);
  CloseQuietly(errors[0]);
  if (child < 0) return kSpeechNotStarted;
  // Cut off, or what it left behind in its group once it ended: it is not reaped yet, so the group
  // is still its own.
  if (collected != Collected::kWhole || HasEnded(child)) kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::lock_guard lock(mutex_);
  child_ = -1;
  return collected == Collected::kTooMuchAudio ? kSpeechTooMuchAudio : ExitCode(status);
}

}  // namespace vorkel::puhe

// vorkel-puhe: the speech synthesizer for a machine that has none. It stands at the far end of the
// printer port (a FIFO), reads the phoneme codes written to it and speaks each text, writes its
// audio to a WAV file, or prints it. After start-up it writes to the terminal only what it was
// asked to (--text) and, at the end, what went wrong.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/port_reader.h"
#include "platform/room_waiter.h"
#include "platform/system_reason.h"
#include "puhe/command_line.h"
#include "puhe/reports.h"
#include "puhe/speech_decoder.h"
#include "puhe/voice.h"
#include "puhe/wav_file.h"

namespace {

using namespace vorkel::puhe;
using vorkel::platform::CreateReason;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
// Longer than any silence inside one text (a long letter and its '+', some punctuation).
constexpr int kQuietMs = 1000;
// After a stop, what is queued is still spoken for this long (VORKEL_DRAIN_MS milliseconds
// where the tests set it lower); the rest is dropped.
constexpr int kDrainMs = 10'000;

// The first stop signal ends the reading; the second also ends the speaking that follows.
volatile std::sig_atomic_t g_stops = 0;
volatile std::sig_atomic_t g_hurry = 0;

extern "C" void NoteStop(int) {
  if (g_stops > 0) g_hurry = 1;
  g_stops = 1;
}

// The port's bytes decoded into texts, each handed to deliver as soon as it is complete.
class SpeechListener : public vorkel::platform::PortListener {
 public:
  explicit SpeechListener(std::function<void(const std::string&)> deliver)
      : deliver_(std::move(deliver)) {}
  void Take(std::string_view bytes) override {
    decoder_.Feed(bytes, texts_);
    Deliver();
  }
  void WriterLeft() override {
    decoder_.Finish(texts_);
    Deliver();
  }
  void Quiet() override {
    decoder_.Quiet(texts_);
    Deliver();
  }

 private:
  void Deliver() {
    for (const std::string& text : texts_) deliver_(text);
    texts_.clear();
  }

  SpeechDecoder decoder_;
  std::vector<std::string> texts_;
  std::function<void(const std::string&)> deliver_;
};

std::string ReadSpeech(const std::string& path, std::function<void(const std::string&)> deliver,
                       const sigset_t& wait_mask, vorkel::platform::PortClaim& claim) {
  SpeechListener listener(std::move(deliver));
  std::string failure =
      vorkel::platform::ReadPort(path, claim, listener, kQuietMs, g_stops, wait_mask);
  claim.Release();
  listener.WriterLeft();  // a text cut short by the stop is still spoken
  return failure;
}

// Prints each text on its line; the first failure is kept in failure and later texts are not
// printed.
auto TextPrinter(std::string& failure) {
  return [&failure](const std::string& text) {
    if (!failure.empty()) return;
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fputc('\n', stdout) != EOF &&
        std::fflush(stdout) == 0) {
      return;
    }
    failure = "vakiotulosteeseen ei voi kirjoittaa: " + vorkel::platform::SystemReason(errno);
  };
}

// Whether espeak-ng can be started: an executable of that name in a folder of PATH.
bool HasSpeechProgram() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  for (;;) {
    const std::size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    const std::string program = (folder.empty() ? "." : folder) + "/espeak-ng";
    struct stat status {};
    if (stat(program.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(program.c_str(), X_OK) == 0) {
      return true;
    }
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "vorkel-puhe: %s\n", reason.c_str());
  return kUsageError;
}

// What went wrong while speaking, told once at the end; true when something failed.
bool ReportTally(const VoiceTally& tally, const std::string& log_path) {
  for (const std::string& line : TallyReport(tally, log_path)) {
    std::fprintf(stderr, "vorkel-puhe: %s\n", line.c_str());
  }
  return tally.failed > 0 || !tally.log_failure.empty();
}

int Run(const PuheLine& line) {
  const std::string refusal = vorkel::platform::PrepareFifo(line.fifo_path);
  if (!refusal.empty()) return Refuse(refusal);
  vorkel::platform::PortClaim claim;
  if (const std::string reason = claim.Take(line.fifo_path); !reason.empty()) {
    return Refuse(reason);
  }
  if (line.output != Output::kText && !HasSpeechProgram()) {
    return Refuse("espeak-ng puuttuu: asenna Debian-paketti espeak-ng tai käytä valitsinta --text");
  }
  int log_fd = -1;
  if (!line.log_path.empty()) {
    log_fd = open(line.log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log_fd < 0) return Refuse(line.log_path + ": " + CreateReason(errno));
  }
  WavFile wav;
  if (line.output == Output::kWav) {
    if (const std::string reason = wav.Create(line.wav_path); !reason.empty()) {
      return Refuse(reason);
    }
  }
  // Blocked before the voice's thread starts, so that only the reader's wait takes them.
  const sigset_t wait_mask = vorkel::platform::BlockStopSignals(NoteStop);
  if (line.output == Output::kText) {
    std::string print_failure;
    const std::string failure =
        ReadSpeech(line.fifo_path, TextPrinter(print_failure), wait_mask, claim);
    for (const std::string& reason : {failure, print_failure}) {
      if (!reason.empty()) std::fprintf(stderr, "vorkel-puhe: %s\n", reason.c_str());
    }
    return failure.empty() && print_failure.empty() ? 0 : kFailed;
  }
  Voice voice(line.output == Output::kWav ? &wav : nullptr, log_fd);
  const std::string failure = ReadSpeech(
      line.fifo_path, [&voice](const std::string& text) { voice.Say(text); }, wait_mask, claim);
  // From now on a second stop signal comes in here.
  pthread_sigmask(SIG_SETMASK, &wait_mask, nullptr);
  const std::chrono::milliseconds drain(
      vorkel::platform::BoundMsFromEnvironment("VORKEL_DRAIN_MS", kDrainMs));
  voice.Finish(std::chrono::steady_clock::now() + drain, g_hurry);
  if (!failure.empty()) std::fprintf(stderr, "vorkel-puhe: %s\n", failure.c_str());
  const bool voice_failed = ReportTally(voice.Tally(), line.log_path);
  if (log_fd >= 0) close(log_fd);
  return failure.empty() && !voice_failed ? 0 : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedPuheLine parsed = ParsePuheLine(
      {argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)}, std::getenv("VORKEL_LPT1"));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vorkel-puhe: %s\nKatso 'vorkel-puhe --help'.\n", parsed.error.c_str());
    return kUsageError;
  }
  switch (parsed.line.action) {
    case Action::kHelp:
      std::fwrite(PuheUsage().data(), 1, PuheUsage().size(), stdout);
      return 0;
    case Action::kVersion:
      std::fwrite(PuheVersion().data(), 1, PuheVersion().size(), stdout);
      return 0;
    case Action::kSpeak:
      break;
  }
  return Run(parsed.line);
}

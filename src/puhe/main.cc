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

#include "platform/port_reader.h"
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
// After a stop, what is queued is still spoken for this long; the rest is dropped.
constexpr auto kFinishTime = std::chrono::seconds(10);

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
                       const sigset_t& wait_mask) {
  SpeechListener listener(std::move(deliver));
  std::string failure = vorkel::platform::ReadPort(path, listener, kQuietMs, g_stops, wait_mask);
  listener.WriterLeft();  // a text cut short by the stop is still spoken
  return failure;
}

void PrintText(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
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
  return tally.failed > 0;
}

int Run(const PuheLine& line) {
  const std::string refusal = vorkel::platform::PrepareFifo(line.fifo_path);
  if (!refusal.empty()) return Refuse(refusal);
  if (line.output != Output::kText && !HasSpeechProgram()) {
    return Refuse("espeak-ng puuttuu: asenna Debian-paketti espeak-ng tai käytä valitsinta --text");
  }
  int log_fd = -1;
  if (!line.log_path.empty()) {
    log_fd = open(line.log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log_fd < 0) return Refuse(line.log_path + ": " + CreateReason(errno));
  }
  WavFile wav;
  if (line.output == Output::kWav && !wav.Create(line.wav_path)) {
    return Refuse(line.wav_path + ": " + CreateReason(errno));
  }
  // Blocked before the voice's thread starts, so that only the reader's wait takes them.
  const sigset_t wait_mask = vorkel::platform::BlockStopSignals(NoteStop);
  if (line.output == Output::kText) {
    const std::string failure = ReadSpeech(line.fifo_path, PrintText, wait_mask);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "vorkel-puhe: %s\n", failure.c_str());
    return kFailed;
  }
  Voice voice(line.output == Output::kWav ? &wav : nullptr, log_fd);
  const std::string failure = ReadSpeech(
      line.fifo_path, [&voice](const std::string& text) { voice.Say(text); }, wait_mask);
  // From now on a second stop signal comes in here.
  pthread_sigmask(SIG_SETMASK, &wait_mask, nullptr);
  voice.Finish(std::chrono::steady_clock::now() + kFinishTime, g_hurry);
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

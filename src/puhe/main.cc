// vorkel-puhe: the speech synthesizer for a machine that has none. It stands at the far end of the
// printer port (a FIFO), reads the phoneme codes written to it and speaks each text, writes its
// audio to a WAV file, or prints it. After start-up it writes to the terminal only what it was
// asked to (--text) and, at the end, what went wrong.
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

#include "companion/log_file.h"
#include "companion/port_reader.h"
#include "companion/port_start.h"
#include "companion/stop_signals.h"
#include "platform/room_waiter.h"
#include "platform/standard_files.h"
#include "platform/system_reason.h"
#include "puhe/command_line.h"
#include "puhe/reports.h"
#include "puhe/speech_decoder.h"
#include "puhe/voice.h"
#include "puhe/wav_file.h"

namespace {

using namespace vorkel::puhe;
using vorkel::companion::Stopped;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
// Longer than any silence inside one text (a long letter and its '+', some punctuation).
constexpr int kQuietMs = 1000;
// After a stop, what is queued is still spoken for this long (VORKEL_DRAIN_MS milliseconds
// where the tests set it lower); the rest is dropped.
constexpr int kDrainMs = 10'000;

// The port's bytes decoded into texts, each handed to deliver as soon as it is complete.
class SpeechListener : public vorkel::platform::PortListener {
 public:
  // room tells how many more texts deliver takes now.
  SpeechListener(std::function<void(const std::string&)> deliver, std::function<std::size_t()> room)
      : deliver_(std::move(deliver)), room_(std::move(room)) {}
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
  std::size_t Room() override { return room_ ? room_() : PortListener::Room(); }

 private:
  void Deliver() {
    for (const std::string& text : texts_) deliver_(text);
    texts_.clear();
  }

  SpeechDecoder decoder_;
  std::vector<std::string> texts_;
  std::function<void(const std::string&)> deliver_;
  std::function<std::size_t()> room_;
};

std::string ReadSpeech(const std::string& path, SpeechListener& listener, const sigset_t& wait_mask,
                       vorkel::platform::PortClaim& claim) {
  std::string failure =
      vorkel::platform::ReadPort(path, claim, listener, kQuietMs, Stopped(), wait_mask);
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

// What went wrong while speaking, told once at the end; true when something failed or a text was
// left unspoken.
bool ReportTally(const VoiceTally& tally, const std::string& log_path) {
  for (const std::string& line : TallyReport(tally, log_path)) {
    std::fprintf(stderr, "vorkel-puhe: %s\n", line.c_str());
  }
  return tally.failed > 0 || tally.dropped > 0 || !tally.log_failure.empty();
}

// Why the outputs cannot be used, or ""; log_fd then holds the log (-1 for none).
std::string OpenOutputs(const PuheLine& line, int& log_fd, WavFile& wav) {
  if (line.output != Output::kText && !HasSpeechProgram()) {
    return "espeak-ng puuttuu: asenna Debian-paketti espeak-ng tai käytä valitsinta --text";
  }
  std::string reason;
  if (!line.log_path.empty() && (log_fd = vorkel::companion::OpenLog(line.log_path, reason)) < 0) {
    return reason;
  }
  if (line.output == Output::kWav) return wav.Create(line.wav_path);
  return "";
}

int Run(const PuheLine& line) {
  vorkel::companion::PortStart port;
  if (const std::string reason = port.Open(line.fifo_path); !reason.empty()) return Refuse(reason);
  int log_fd = -1;
  WavFile wav;
  if (const std::string reason = OpenOutputs(line, log_fd, wav); !reason.empty()) {
    vorkel::companion::CloseLog(log_fd);
    port.Undo();
    return Refuse(reason);
  }
  // Blocked before the voice's thread starts, so that only the reader's wait takes them.
  const sigset_t wait_mask = vorkel::companion::CatchStopSignals();
  if (line.output == Output::kText) {
    std::string print_failure;
    SpeechListener printer(TextPrinter(print_failure), nullptr);
    const std::string failure = ReadSpeech(line.fifo_path, printer, wait_mask, port.Claim());
    for (const std::string& reason : {failure, print_failure}) {
      if (!reason.empty()) std::fprintf(stderr, "vorkel-puhe: %s\n", reason.c_str());
    }
    vorkel::companion::CloseLog(log_fd);
    return failure.empty() && print_failure.empty() ? 0 : kFailed;
  }
  Voice voice(line.output == Output::kWav ? &wav : nullptr, log_fd);
  SpeechListener speaker([&voice](const std::string& text) { voice.Say(text); },
                         [&voice] { return voice.Room(); });
  const std::string failure = ReadSpeech(line.fifo_path, speaker, wait_mask, port.Claim());
  vorkel::companion::LetStopsIn(wait_mask);
  const std::chrono::milliseconds drain(
      vorkel::platform::BoundMsFromEnvironment("VORKEL_DRAIN_MS", kDrainMs));
  voice.Finish(std::chrono::steady_clock::now() + drain, vorkel::companion::Hurried());
  if (!failure.empty()) std::fprintf(stderr, "vorkel-puhe: %s\n", failure.c_str());
  const bool voice_failed = ReportTally(voice.Tally(), line.log_path);
  vorkel::companion::CloseLog(log_fd);
  return failure.empty() && !voice_failed ? 0 : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  vorkel::platform::OpenMissingStandardFiles();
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

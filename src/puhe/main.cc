// vorkel-puhe: the speech synthesizer for a machine that has none. It stands at the far end of the
// printer port (a FIFO), reads the phoneme codes written to it and speaks each text, writes its
// audio to a WAV file, or prints it.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "puhe/port_reader.h"
#include "puhe/voice.h"
#include "puhe/wav_file.h"

namespace {

using namespace vorkel::puhe;

constexpr char kUsage[] =
    "käyttö: vorkel-puhe [--text | --wav TIEDOSTO] [POLKU]\n"
    "  Luo FIFOn POLKU (tai $VORKEL_LPT1) ja puhuu Vorkelin sinne kirjoittamat tekstit.\n"
    "  --text          tulostaa tekstit riveittäin puhumatta\n"
    "  --wav TIEDOSTO  kirjoittaa äänen WAV-tiedostoon puhumatta\n";

volatile std::sig_atomic_t g_stop = 0;

void NoteStop(int) {
  g_stop = 1;
}

struct Options {
  bool text = false;
  std::string wav_path;
  std::string path;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  bool have_path = false;
  for (int index = 1; index < argc; ++index) {
    const std::string_view word = argv[index];
    if (word == "--text" && options.wav_path.empty()) {
      options.text = true;
    } else if (word == "--wav" && !options.text && index + 1 < argc && options.wav_path.empty()) {
      options.wav_path = argv[++index];
    } else if (!word.starts_with("-") && !have_path) {
      options.path = word, have_path = true;
    } else {
      return std::nullopt;
    }
  }
  if (!have_path) {
    const char* from_environment = std::getenv("VORKEL_LPT1");
    if (from_environment == nullptr || *from_environment == '\0') return std::nullopt;
    options.path = from_environment;
  }
  if (options.path.empty()) return std::nullopt;
  return options;
}

// The stop signals wait blocked and are let in only where the reader waits, so none is lost
// between a check of the flag and the wait; the speaking thread inherits them blocked.
sigset_t BlockStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
    sigaddset(&stops, signal_number);
  }
  signal(SIGPIPE, SIG_IGN);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stops, &before);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigdelset(&before, signal_number);
  return before;
}

void PrintText(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  bool created = false;
  const std::string refusal = PrepareFifo(options->path, created);
  if (!refusal.empty()) {
    std::fprintf(stderr, "vorkel-puhe: %s\n", refusal.c_str());
    return 2;
  }
  const sigset_t wait_mask = BlockStopSignals();

  WavFile wav;
  if (!options->wav_path.empty() && !wav.Create(options->wav_path)) {
    std::fprintf(stderr, "vorkel-puhe: %s: %s\n", options->wav_path.c_str(), std::strerror(errno));
    if (created) unlink(options->path.c_str());
    return 2;
  }
  std::string failure;
  if (options->text) {
    failure = ReadPort(options->path, PrintText, g_stop, wait_mask);
  } else {
    Voice voice(options->wav_path.empty() ? nullptr : &wav);
    failure = ReadPort(
        options->path, [&voice](const std::string& text) { voice.Say(text); }, g_stop, wait_mask);
    voice.Stop();
  }
  if (created) unlink(options->path.c_str());
  if (!failure.empty()) {
    std::fprintf(stderr, "vorkel-puhe: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}

// vorkel-puhe: the speech synthesizer for a machine that has none. It stands at the far end of the
// printer port (a FIFO), reads the phoneme codes written to it and speaks each text, writes its
// audio to a WAV file, or prints it.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/port_reader.h"
#include "puhe/speech_decoder.h"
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

// Longer than any silence inside one text (a long letter and its '+', some punctuation).
constexpr int kQuietMs = 1000;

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
  std::string failure = vorkel::platform::ReadPort(path, listener, kQuietMs, g_stop, wait_mask);
  listener.WriterLeft();  // a text cut short by the stop is still spoken
  return failure;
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
  const std::string refusal = vorkel::platform::PrepareFifo(options->path);
  if (!refusal.empty()) {
    std::fprintf(stderr, "vorkel-puhe: %s\n", refusal.c_str());
    return 2;
  }
  const sigset_t wait_mask = vorkel::platform::BlockStopSignals(NoteStop);

  WavFile wav;
  if (!options->wav_path.empty() && !wav.Create(options->wav_path)) {
    std::fprintf(stderr, "vorkel-puhe: %s: %s\n", options->wav_path.c_str(), std::strerror(errno));
    return 2;
  }
  std::string failure;
  if (options->text) {
    failure = ReadSpeech(options->path, PrintText, wait_mask);
  } else {
    Voice voice(options->wav_path.empty() ? nullptr : &wav);
    failure = ReadSpeech(
        options->path, [&voice](const std::string& text) { voice.Say(text); }, wait_mask);
    voice.Stop();
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "vorkel-puhe: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}

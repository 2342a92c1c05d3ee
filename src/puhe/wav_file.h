#pragma once
// Audio of many texts gathered into one WAV file: a 44-byte header (RIFF, "fmt " of 16 bytes,
// "data") and the PCM data of every text one after another; the header's two sizes are kept
// right after every append, so the file is whole whenever the program stops.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorkel::puhe {

struct WavFormat {
  std::uint16_t encoding = 0;  // 1: PCM
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint32_t byte_rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits_per_sample = 0;
  bool operator==(const WavFormat&) const = default;
};

struct WavAudio {
  WavFormat format;
  std::string_view pcm;  // into the bytes it was read from
};

// The format and samples of a WAV image. A streamed image may give its sizes as unknown (large
// or zero): the data then runs to the end of the bytes. Nothing when it is not a WAV image.
std::optional<WavAudio> ReadWav(std::string_view bytes);

class WavFile {
 public:
  WavFile() = default;
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Makes the file anew with a header and no audio (a whole WAV file of silence): written as a
  // file of our own beside path and put in place, never through a link or over anything but a
  // regular file. Returns "" or why not, in Finnish.
  std::string Create(const std::string& path);
  // Appends the samples; the first audio sets the file's format. False when the format differs
  // from the file's or a write fails; the header still holds the audio before.
  bool Append(const WavAudio& audio);
  std::uint32_t DataBytes() const { return data_bytes_; }

 private:
  bool WriteHeader();

  int fd_ = -1;
  WavFormat format_;
  std::uint32_t data_bytes_ = 0;
};

}  // namespace vorkel::puhe

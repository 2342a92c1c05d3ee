/*
 * Parses WAV images held in memory and gathers their samples into one file on disk. Parsing walks
 * the chunks and hands back a format with a view of the samples, copying nothing, so the image
 * must outlive the result. That result is what gets appended: a file must first be created, then
 * each append puts samples behind those already counted and rewrites the header. The running count
 * of data bytes ties this together, giving both the next write position and the sizes in the
 * header.
 */
#include "puhe/wav_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/own_file.h"
#include "platform/system_reason.h"

namespace vorkel::puhe {
namespace {

// 12 bytes of RIFF and WAVE, 8 + 16 for the format chunk and 8 for the head of the data chunk make
// 44; samples start there.
constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kFormatBytes = 16;
// The header of a file with no audio yet: espeak-ng's own format, 16-bit mono at 22050 Hz.
constexpr WavFormat kSilentFormat = {1, 1, 22050, 44100, 2, 16};

// Goes from the highest byte down: 22 56 00 00 in hex gives 0x5622, which is 22050. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended into the value. The caller makes
// sure that at + width lies within bytes.
std::uint32_t ReadLittle(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int byte = width - 1; byte >= 0; --byte) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + byte]);
  }
  return value;
}

void PutLittle(char* into, std::uint32_t value, int width) {
  for (int byte = 0; byte < width; ++byte) into[byte] = static_cast<char>(value >> (8 * byte));
}

WavFormat ReadFormat(std::string_view chunk) {
  WavFormat format;
  format.encoding = static_cast<std::uint16_t>(ReadLittle(chunk, 0, 2));
  format.channels = static_cast<std::uint16_t>(ReadLittle(chunk, 2, 2));
  format.sample_rate = ReadLittle(chunk, 4, 4);
  format.byte_rate = ReadLittle(chunk, 8, 4);
  format.block_align = static_cast<std::uint16_t>(ReadLittle(chunk, 12, 2));
  format.bits_per_sample = static_cast<std::uint16_t>(ReadLittle(chunk, 14, 2));
  return format;
}

// Carries on after short writes and interrupted calls. pwrite takes its own offset, so header and
// samples can be written in turn without moving a shared file position.
bool WriteAll(int fd, const char* bytes, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t written = pwrite(fd, bytes, size, at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written, size -= static_cast<std::size_t>(written), at += written;
  }
  return true;
}

}  // namespace

std::optional<WavAudio> ReadWav(std::string_view bytes) {
  if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  for (std::size_t at = 12; at + kChunkHeaderBytes <= bytes.size();) {
    const std::string_view name = bytes.substr(at, 4);
    const std::size_t size = ReadLittle(bytes, at + 4, 4);
    const std::string_view rest = bytes.substr(at + kChunkHeaderBytes);
    if (name == "data") {
      if (!format) return std::nullopt;
      // A streamed image cannot know its length: its data is whatever follows.
      const bool size_known = size != 0 && size <= rest.size();
      return WavAudio{*format, size_known ? rest.substr(0, size) : rest};
    }
    if (name == "fmt ") {
      // Both checks are needed: the chunk must claim 16 bytes and the image must really hold them.
      // A longer format chunk is accepted and its extra bytes are skipped below.
      if (size < kFormatBytes || rest.size() < kFormatBytes) return std::nullopt;
      format = ReadFormat(rest);
    }
    // Only the data chunk may claim more than is there; any other such chunk ends the parse.
    if (size > rest.size()) return std::nullopt;
    // A chunk of 3 bytes at 12 puts the next one at 12 + 8 + 3 + 1 = 24.
    at += kChunkHeaderBytes + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

WavFile::~WavFile() {
  if (fd_ >= 0) close(fd_);
}

// No probe first: PlaceOver refuses what is not a regular file, the own file a folder's fault.
std::string WavFile::Create(const std::string& path) {
  std::string own;
  std::string reason;
  fd_ = platform::CreateOwnFile(platform::FolderOf(path), own, reason);
  if (fd_ < 0) return path + ": " + reason;
  format_ = kSilentFormat;
  if (!WriteHeader()) {
    reason = path + ": " + platform::SystemReason(errno);
  } else {
    reason = platform::PlaceOver(own, path);
  }
  // From here on the file has failed: closing it and setting fd_ to -1 makes Append refuse, and
  // the unlink removes the file made beside path.
  if (reason.empty()) return "";
  close(fd_);
  fd_ = -1;
  unlink(own.c_str());
  return reason;
}

bool WavFile::WriteHeader() {
  char header[kHeaderBytes] = {'R', 'I', 'F', 'F', 0,   0,   0, 0, 'W', 'A',
                               'V', 'E', 'f', 'm', 't', ' ', 0, 0, 0,   0};
  PutLittle(header + 4, static_cast<std::uint32_t>(kHeaderBytes - 8 + data_bytes_), 4);
  PutLittle(header + 16, kFormatBytes, 4);
  PutLittle(header + 20, format_.encoding, 2);
  PutLittle(header + 22, format_.channels, 2);
  PutLittle(header + 24, format_.sample_rate, 4);
  PutLittle(header + 28, format_.byte_rate, 4);
  PutLittle(header + 32, format_.block_align, 2);
  PutLittle(header + 34, format_.bits_per_sample, 2);
  header[36] = 'd', header[37] = 'a', header[38] = 't', header[39] = 'a';
  PutLittle(header + 40, data_bytes_, 4);
  return WriteAll(fd_, header, kHeaderBytes, 0);
}

bool WavFile::Append(const WavAudio& audio) {
  if (fd_ < 0) return false;
  // The first audio sets the format; until then the header only keeps the file whole.
  if (data_bytes_ > 0 && !(format_ == audio.format)) return false;
  // The data size must stay even and within the header's 32 bits.
  const std::size_t whole = audio.pcm.size() - audio.pcm.size() % 2;
  // Header and data together stay at or below 0xFFFFFF00, so this subtraction cannot wrap and both
  // header sizes fit.
  if (whole > 0xFFFFFF00u - kHeaderBytes - data_bytes_) return false;
  // Samples go first and the count moves only once they are all written. After a failure the old
  // header still describes the old audio, and the next append writes over the partial bytes.
  if (!WriteAll(fd_, audio.pcm.data(), whole, static_cast<off_t>(kHeaderBytes + data_bytes_))) {
    return false;
  }
  format_ = audio.format;
  data_bytes_ += static_cast<std::uint32_t>(whole);
  return WriteHeader();
}

}  // namespace vorkel::puhe

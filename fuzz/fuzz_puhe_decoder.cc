// vorkel-puhe's decoder on whatever a writer puts into its FIFO: the first byte cuts the rest
// into pieces, and the texts are the same however the stream is cut, each of them words of lower
// case letters and digits parted by single blanks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "puhe/speech_decoder.h"

namespace {

bool IsWords(const std::string& text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  if (text.find("  ") != std::string::npos) return false;
  for (unsigned char byte : text) {
    const bool letter = (byte >= 'a' && byte <= 'z') || byte >= 0x80;  // ä and ö in UTF-8
    if (!letter && !(byte >= '0' && byte <= '9') && byte != ' ') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorkel;
  if (size == 0 || size > 1000) return 0;  // below the length at which a text is given up
  const std::size_t piece = data[0] % 7 + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string> whole = puhe::DecodeSpeech(stream);
  puhe::SpeechDecoder decoder;
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    decoder.Feed(stream.substr(at, piece), texts);
  }
  decoder.Finish(texts);
  fuzz::Expect(texts == whole, "the same texts however the stream is cut");
  for (const std::string& text : whole) fuzz::Expect(IsWords(text), "texts are words");
  return 0;
}

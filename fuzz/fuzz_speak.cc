// The speech driver on arbitrary texts of up to 255 bytes: every byte sent is a code of the
// synthesizer (00h..3Fh), the stream ends with the end code, and the pauses stay bounded.
#include <cstdint>
#include <string_view>

#include "devices/speech.h"
#include "fuzz_support.h"
#include "port/speech_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorkel;
  auto t = fuzz::MakeFuzzProgram();
  const platform::ShortString text(std::string_view(reinterpret_cast<const char*>(data), size));
  const platform::ShortString kept = text;
  Speak(t->p, text);
  fuzz::Expect(text == kept, "the caller's text is unchanged");
  std::string sent;
  for (const std::string& write : t->lst.Writes()) sent += write;
  fuzz::Expect(!sent.empty() && sent.back() == port::EndCode, "the stream ends with the end code");
  for (char code : sent) {
    fuzz::Expect(static_cast<unsigned char>(code) <= port::kHighestSpeechCode,
                 "every byte is a synthesizer code");
  }
  const std::int64_t longest_pauses =
      text.Length() * (port::kCharacterPauseMs + port::kLongLetterPauseMs);
  fuzz::Expect(t->clock.ElapsedMs() <= longest_pauses, "each character pauses at most once long");
  return 0;
}

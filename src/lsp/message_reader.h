#pragma once
// The framing of the language server's messages: a header of "Name: value" lines, each ended by
// CR LF, a blank line, then exactly Content-Length bytes of JSON. The reader is fed the stream in
// pieces of any size and gives back whole messages. A header it cannot read is skipped to the
// next "Content-Length:"; a message longer than the bound is passed over as it streams by,
// never held.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorkel::lsp {

inline constexpr std::uint64_t kMostContentLength = 16u << 20;
inline constexpr std::size_t kMostHeaderBytes = 8192;

struct FramedEvent {
  enum class Kind : std::uint8_t { kMessage, kBadHeader, kTooLong };
  Kind kind = Kind::kMessage;
  std::string body;          // of a message
  std::uint64_t length = 0;  // of a message too long
};

class MessageReader {
 public:
  // Takes the next bytes of the stream.
  void Feed(std::string_view bytes);
  // The next event in what has been fed; false until more bytes are needed for one.
  bool Next(FramedEvent& event);

 private:
  enum class State : std::uint8_t { kHeader, kBody, kPassOver, kSeekHeader };
  bool ReadHeader(FramedEvent& event);
  void SeekHeader();

  State state_ = State::kHeader;
  std::string pending_;          // bytes fed and not yet used
  std::uint64_t remaining_ = 0;  // of the body being read or passed over
};

}  // namespace vorkel::lsp

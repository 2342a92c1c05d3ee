#include "lsp/serve.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "lsp/language_server.h"
#include "platform/interrupt.h"
#include "platform/write_all.h"

namespace vorkel::lsp {
namespace {

constexpr std::size_t kReadBytes = 1 << 16;
// How often a wait for the client looks for a signal.
constexpr int kLookMs = 200;

class DescriptorOutbox final : public Outbox {
 public:
  explicit DescriptorOutbox(int fd) : fd_(fd) {}
  bool Send(const std::string& body) override {
    const std::string message =
        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return platform::WriteAll(fd_, message) == 0;
  }

 private:
  int fd_;
};

// Whether bytes wait on in, waiting up to ms for them; true at its end and on an error too.
bool Readable(int in, int ms) {
  pollfd ends{in, POLLIN, 0};
  const int ready = ::poll(&ends, 1, ms);
  return ready > 0 || (ready < 0 && errno != EINTR);
}

}  // namespace

int Serve(int in, int out, platform::FinnishChecker* finnish, const std::string& finnish_missing) {
  DescriptorOutbox outbox(out);
  LanguageServer server(outbox, finnish, finnish_missing);
  MessageReader reader;
  std::string bytes(kReadBytes, '\0');
  while (!server.Ended()) {
    // Changed documents are checked once the messages that have come are all handled.
    if (!Readable(in, 0)) {
      server.CheckChanged();
      while (!Readable(in, kLookMs)) platform::ThrowIfInterrupted();
    }
    platform::ThrowIfInterrupted();
    const ssize_t got = ::read(in, bytes.data(), bytes.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;  // the client is gone
    reader.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)));
    for (FramedEvent event; !server.Ended() && reader.Next(event);) server.Take(event);
  }
  return server.ExitCode();
}

}  // namespace vorkel::lsp

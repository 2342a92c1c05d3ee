// The language server's message reader on arbitrary bytes: fed whole or in pieces of any size it
// finds the same messages and faults, never a body beyond the bound or longer than what came, and
// the server takes every one of them without a crash.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "lsp/language_server.h"
#include "lsp/message_reader.h"

namespace {

using namespace vorkel;

class NoClient final : public lsp::Outbox {
 public:
  bool Send(const std::string&) override { return true; }
};

std::vector<lsp::FramedEvent> EventsOf(std::string_view bytes, std::size_t piece) {
  lsp::MessageReader reader;
  std::vector<lsp::FramedEvent> events;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    reader.Feed(bytes.substr(at, piece));
    for (lsp::FramedEvent event; reader.Next(event);) events.push_back(event);
  }
  return events;
}

bool Same(const std::vector<lsp::FramedEvent>& a, const std::vector<lsp::FramedEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n) {
    if (a[n].kind != b[n].kind || a[n].body != b[n].body || a[n].length != b[n].length) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the size of the pieces.
  const std::size_t piece = 1 + data[0] % 17;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<lsp::FramedEvent> whole = EventsOf(bytes, bytes.size() + 1);
  const std::vector<lsp::FramedEvent> pieces = EventsOf(bytes, piece);
  std::size_t bodies = 0;
  for (const lsp::FramedEvent& event : whole) {
    fuzz::Expect(event.body.size() <= lsp::kMostContentLength, "no body beyond the bound");
    bodies += event.body.size();
  }
  fuzz::Expect(bodies <= bytes.size(), "bodies come from the bytes fed");
  fuzz::Expect(Same(whole, pieces), "the pieces fed do not change what is found");
  NoClient client;
  lsp::LanguageServer server(client, nullptr, "");
  for (const lsp::FramedEvent& event : pieces) {
    if (server.Ended()) break;
    server.Take(event);
  }
  server.CheckChanged();
  return 0;
}

/*
 * Runs byte streams through a real MessageReader and LanguageServer and looks at the JSON that
 * reaches the outbox. Small helpers frame requests and notifications, and ServerRun feeds them in
 * pieces, takes the events as they become whole and checks the changed documents at the end. The
 * tests cover protocol errors and the exit code, a client that can no longer be written to, and
 * the character offsets of published diagnostics in both encodings.
 */
#include "lsp/language_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorkel::lsp {
namespace {

using nlohmann::json;

// Parsing each body makes a message that is not JSON throw and fail the test. A message is
// recorded even when open is false, so the write that failed is counted too.
class RecordingOutbox final : public Outbox {
 public:
  bool Send(const std::string& body) override {
    sent.push_back(json::parse(body));
    return open;
  }
  std::vector<json> sent;
  bool open = true;
};

std::string Framed(const std::string& body) {
  // size() counts bytes, not characters, which is what Content-Length means.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Request(int id, const std::string& method, const json& params = json::object()) {
  return Framed(
      json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
}

std::string Notice(const std::string& method, const json& params = json::object()) {
  return Framed(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
}

// Offers no position encodings, so the server stays with UTF-16.
const std::string kInitialize = Request(1, "initialize", {{"capabilities", json::object()}});

// A server fed the stream in pieces of at most piece bytes, checking nothing (no checker).
struct ServerRun {
  // Pieces of 7 bytes cut through headers and bodies: the 15 bytes of "Content-Length:" alone need
  // at least three, so the reader has to join them.
  explicit ServerRun(const std::string& stream, std::size_t piece = 7) {
    for (std::size_t at = 0; at < stream.size() && !server.Ended(); at += piece) {
      reader.Feed(std::string_view(stream).substr(at, piece));
      // One piece may complete several events, or none; the loop takes them until the reader has
      // no more or the server has ended.
      for (FramedEvent event; !server.Ended() && reader.Next(event);) server.Take(event);
    }
    // Stands for the moment when no message waits, and publishes the findings of documents still
    // unchecked.
    server.CheckChanged();
  }
  // What answered id (code 0: a result), and -1 when nothing did.
  int AnswerTo(const json& id) const {
    for (const json& message : out.sent) {
      // Notifications from the server have no id and are skipped. A null id finds the errors sent
      // without a known one.
      if (!message.contains("id") || message["id"] != id) continue;
      return message.contains("error") ? message["error"]["code"].get<int>() : 0;
    }
    return -1;
  }
  // Declared before server, which holds a reference to it.
  RecordingOutbox out;
  LanguageServer server{out, nullptr, ""};
  MessageReader reader;
};

struct Case {
  const char* name;
  std::string stream;
  json id;     // whose answer is looked at
  int answer;  // its error code, 0 for a result
  bool ended;
  int exit_code;  // when ended
};

TEST(LanguageServerTest, JsonRpcEdgeCases) {
  // One byte over the bound, the smallest length that is refused.
  const std::uint64_t beyond = kMostContentLength + 1;
  std::string huge = "Content-Length: " + std::to_string(beyond) + "\r\n\r\n";
  huge.resize(huge.size() + beyond, 'x');
  // Where the odd input gets no answer of its own, id names a request beside it: after the broken
  // header, the answer to initialize shows that the reader found its way back.
  const Case cases[] = {
      {"a broken header is skipped to the next one", "Content-Length: zwei\r\n\r\n{}" + kInitialize,
       1, 0, false, 0},
      {"a header line without a colon", "oops\r\n" + kInitialize, 1, 0, false, 0},
      {"bad JSON", kInitialize + Framed("{\"id\": 2,"), nullptr, -32700, false, 0},
      {"an unknown method", kInitialize + Request(2, "textDocument/rename"), 2, -32601, false, 0},
      {"an unknown notification is left", kInitialize + Notice("x/y") + Request(2, "shutdown"), 2,
       0, false, 0},
      {"a request before initialize", Request(2, "textDocument/hover"), 2, -32002, false, 0},
      {"a length beyond the bound is passed over", kInitialize + huge, nullptr, -32600, false, 0},
      {"the message after a passed one is read", kInitialize + huge + Request(2, "shutdown"), 2, 0,
       false, 0},
      {"wrong parameters", kInitialize + Request(2, "textDocument/hover", {{"x", 1}}), 2, -32602,
       false, 0},
      {"a document never opened",
       kInitialize + Request(2, "textDocument/documentSymbol",
                             {{"textDocument", {{"uri", "file:///a.fzk"}}}}),
       2, 0, false, 0},
      {"exit without shutdown", kInitialize + Notice("exit"), 1, 0, true, 1},
      {"shutdown, then exit", kInitialize + Request(2, "shutdown") + Notice("exit"), 2, 0, true, 0},
      {"a request after shutdown", kInitialize + Request(2, "shutdown") + Request(3, "shutdown"), 3,
       -32600, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A stream of over a million bytes goes in pieces of 1 << 20 = 1048576, since steps of 7 would
    // take far too many rounds.
    const ServerRun run(c.stream, c.stream.size() > 1000000 ? 1 << 20 : 7);
    EXPECT_EQ(run.AnswerTo(c.id), c.answer);
    EXPECT_EQ(run.server.Ended(), c.ended);
    // ExitCode is 1 until both shutdown and exit have come, so it says nothing about a server
    // still running.
    if (c.ended) {
      EXPECT_EQ(run.server.ExitCode(), c.exit_code);
    }
  }
}

TEST(LanguageServerTest, AClientThatIsGoneEndsTheServer) {
  RecordingOutbox out;
  out.open = false;
  LanguageServer server(out, nullptr, "");
  MessageReader reader;
  // Both requests are in the reader before the first is taken, so the second is there to be
  // answered if the server went on.
  reader.Feed(kInitialize + Request(2, "shutdown"));
  for (FramedEvent event; !server.Ended() && reader.Next(event);) server.Take(event);
  EXPECT_TRUE(server.Ended());
  EXPECT_EQ(out.sent.size(), 1U);  // nothing after the write that failed
  // The failed write ended the server, not shutdown and exit, so the code is 1.
  EXPECT_EQ(server.ExitCode(), 1);
}

// Positions in UTF-16 unless the client offers UTF-8: the blank before "$" after "#Pää." is at
// character 5 in UTF-16 and at byte 7 in UTF-8.
TEST(LanguageServerTest, DiagnosticsCountInTheClientsEncoding) {
  const std::string text = "Otsikko\nLoppu.\nAlku\n#a$\n#b$\n#c$\n#P\xC3\xA4\xC3\xA4. $\n";
  // An empty offer and one without UTF-8 both fall back to UTF-16.
  const std::pair<json, int> cases[] = {
      {json::array(), 5}, {json::array({"utf-16"}), 5}, {json::array({"utf-8", "utf-16"}), 7}};
  for (const auto& [offered, character] : cases) {
    const std::string stream =
        Request(1, "initialize",
                {{"capabilities", {{"general", {{"positionEncodings", offered}}}}}}) +
        Notice("textDocument/didOpen", {{"textDocument",
                                         {{"uri", "file:///t/a.fzk"},
                                          {"version", 1},
                                          {"languageId", "vorkel"},
                                          {"text", text}}}});
    const ServerRun run(stream);
    // Check sends the diagnostics after any message about word lists, and it runs last, so they
    // are the final message.
    const json& published = run.out.sent.back();
    ASSERT_EQ(published["method"], "textDocument/publishDiagnostics");
    std::vector<std::pair<int, int>> starts;
    for (const json& d : published["params"]["diagnostics"]) {
      starts.emplace_back(d["range"]["start"]["line"], d["range"]["start"]["character"]);
    }
    // The lower-case opener of T1, and the blank before "$".
    EXPECT_EQ(starts, (std::vector<std::pair<int, int>>{{3, 1}, {6, character}})) << offered;
  }
}

}  // namespace
}  // namespace vorkel::lsp

/*
 * Turns framed message events into JSON-RPC replies and notifications for an editor. Take parses
 * an event's body, Handle passes requests to Answer and notifications to Notice, and whatever they
 * produce leaves through Send. Open documents are kept by URI, and a new text or an added word
 * merely clears their checked flag. Check runs later, from CheckChanged or just before a request
 * that needs the findings, and publishes the diagnostics. Requests other than initialize are
 * refused until initialize has come, and all requests are refused after shutdown, while
 * notifications are taken in either state.
 */
#include "lsp/language_server.h"

#include <optional>
#include <utility>

#include "phrases/word_lists.h"
#include "platform/version.h"

namespace vorkel::lsp {
namespace {

using nlohmann::json;

// The first four codes are JSON-RPC's own; the next two belong to the Language Server Protocol.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;
// Told to the client in Initialize: a change then carries the whole new text, which is what
// FullText looks for.
constexpr int kFullSync = 1;
constexpr int kMessageError = 1;
constexpr int kMessageWarning = 2;

// A request that cannot be answered, with the protocol's code.
struct RequestError {
  // AddWord throws it and Handle turns it into the error reply, so it must not be thrown on the
  // path of a notification, where just json's exceptions are caught.
  int code;
  std::string message;
};

// Tests each level before entering it, because operator[] on a const json needs the key to exist.
// A client that leaves out any level gets false, and with it UTF-16.
bool OffersUtf8(const json& params) {
  const json* general = nullptr;
  if (params.contains("capabilities") && params["capabilities"].is_object() &&
      params["capabilities"].contains("general")) {
    general = &params["capabilities"]["general"];
  }
  if (general == nullptr || !general->is_object() || !general->contains("positionEncodings")) {
    return false;
  }
  const json& offered = (*general)["positionEncodings"];
  if (!offered.is_array()) return false;
  for (const json& encoding : offered) {
    if (encoding.is_string() && encoding.get<std::string>() == "utf-8") return true;
  }
  return false;
}

// The text of a full change: the last change that has no range.
std::optional<std::string> FullText(const json& changes) {
  std::optional<std::string> text;
  for (const json& change : changes) {
    // A later full text replaces an earlier one, so the texts "a" and "b" give "b". When every
    // change has a range the result is empty, and Notice leaves the document as it was.
    if (!change.contains("range")) text = change.at("text").get<std::string>();
  }
  return text;
}

}  // namespace

// Neither out nor finnish is owned, so both must outlive the server; finnish may be null.
LanguageServer::LanguageServer(Outbox& out, platform::FinnishChecker* finnish,
                               std::string finnish_missing)
    : out_(out), finnish_(finnish), finnish_missing_(std::move(finnish_missing)) {}

void LanguageServer::Send(const json& message) {
  if (out_failed_) return;
  // A path from the client may hold bytes that are not UTF-8; they are sent replaced.
  const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
  // Nothing resets the flag: after one failed write the server stays silent and Ended is true.
  if (!out_.Send(body)) out_failed_ = true;
}

void LanguageServer::Reply(const json& id, json result) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

// The id is null when the failed message's own id is not known.
void LanguageServer::Fail(const json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void LanguageServer::ShowMessage(int type, const std::string& message) {
  Send({{"jsonrpc", "2.0"},
        {"method", "window/showMessage"},
        {"params", {{"type", type}, {"message", "vorkel: " + message}}}});
}

void LanguageServer::Take(const FramedEvent& event) {
  switch (event.kind) {
    case FramedEvent::Kind::kBadHeader:
      Send({{"jsonrpc", "2.0"},
            {"method", "window/logMessage"},
            {"params",
             {{"type", kMessageWarning},
              {"message", "vorkel: viestin otsaketta ei voi lukea; ohitetaan seuraavaan"}}}});
      return;
    case FramedEvent::Kind::kTooLong:
      // The reader passed over the body without keeping it, so there is no id to answer to.
      Fail(nullptr, kInvalidRequest,
           "viesti on liian pitkä (" + std::to_string(event.length) + " tavua, enintään " +
               std::to_string(kMostContentLength) + ")");
      return;
    case FramedEvent::Kind::kMessage:
      break;
  }
  // With exceptions turned off, a body that is not JSON comes back as a discarded value.
  const json message = json::parse(event.body, nullptr, false);
  if (message.is_discarded()) {
    Fail(nullptr, kParseError, "viesti ei ole JSON-muotoa");
    return;
  }
  Handle(message);
}

void LanguageServer::Handle(const json& message) {
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // A response to the server's own requests needs nothing; anything else is no request.
    if (!message.is_object() || !(message.contains("result") || message.contains("error"))) {
      Fail(nullptr, kInvalidRequest, "viesti ei ole JSON-RPC-pyyntö");
    }
    return;
  }
  const std::string method = message["method"].get<std::string>();
  // Absent params become an empty object, so a field that is needed but missing makes at() throw:
  // a request is then answered with invalid params, and a notification is dropped.
  const json params = message.value("params", json::object());
  // A message with a method but no id is a notification and gets no reply, not even an error.
  if (!message.contains("id")) {
    try {
      Notice(method, params);
    } catch (const json::exception&) {
      // A notification with the wrong parameters has no one to be answered to.
    }
    return;
  }
  const json& id = message["id"];
  if (shut_down_) return Fail(id, kInvalidRequest, "palvelin on lopettamassa");
  if (!initialized_ && method != "initialize") {
    return Fail(id, kServerNotInitialized, "palvelinta ei ole vielä alustettu");
  }
  try {
    json result = Answer(method, params);
    // Discarded stands for an unknown method or command. It has to differ from null, which is a
    // proper result, as for shutdown.
    if (result.is_discarded()) return Fail(id, kMethodNotFound, "tuntematon pyyntö: " + method);
    Reply(id, std::move(result));
  } catch (const json::exception& error) {
    Fail(id, kInvalidParams, std::string("virheelliset parametrit: ") + error.what());
  } catch (const RequestError& error) {
    Fail(id, error.code, error.message);
  }
}

json LanguageServer::Answer(const std::string& method, const json& params) {
  if (method == "initialize") return Initialize(params);
  if (method == "shutdown") {
    // Handle tested the flag before calling Answer, so this request still gets its reply and the
    // next one is refused.
    shut_down_ = true;
    return nullptr;
  }
  if (method == "workspace/executeCommand") return AddWord(params);
  const bool on_document = method == "textDocument/codeAction" || method == "textDocument/hover" ||
                           method == "textDocument/documentSymbol";
  if (!on_document) return json(json::value_t::discarded);
  Document* document = Find(params);
  // A document that is not open is no error: hover answers null and the other two an empty list.
  if (document == nullptr) return method == "textDocument/hover" ? json(nullptr) : json::array();
  // The text may have changed since the last CheckChanged; the findings must fit the present text
  // before the client's positions are looked up in them.
  if (!document->checked) Check(*document);
  if (method == "textDocument/codeAction") {
    return CodeActions(*document, RangeFromJson(params.at("range")), encoding_, finnish_,
                       ListsOf(*document));
  }
  if (method == "textDocument/hover") {
    return Hover(*document, PositionFromJson(params.at("position")), encoding_);
  }
  return Symbols(*document, encoding_);
}

json LanguageServer::Initialize(const json& params) {
  initialized_ = true;
  // The order of the client's list does not matter: "utf-16", "utf-8" also gives UTF-8.
  encoding_ = OffersUtf8(params) ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
  return {
      {"capabilities",
       {{"positionEncoding", encoding_ == PositionEncoding::kUtf8 ? "utf-8" : "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", kFullSync}}},
        {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}},
        {"hoverProvider", true},
        {"documentSymbolProvider", true},
        {"executeCommandProvider", {{"commands", json::array({std::string(kAddWordCommand)})}}}}},
      {"serverInfo", {{"name", "vorkel"}, {"version", std::string(platform::kVersion)}}}};
}

void LanguageServer::Notice(const std::string& method, const json& params) {
  if (method == "exit") {
    ended_ = true;
  } else if (method == "initialized") {
    if (finnish_ == nullptr && !finnish_missing_.empty()) {
      ShowMessage(kMessageWarning, finnish_missing_);
    }
  } else if (method == "textDocument/didOpen") {
    const json& item = params.at("textDocument");
    // Opening a URI that is already held reuses its entry and overwrites the fields.
    Document& document = documents_[item.at("uri").get<std::string>()];
    document.uri = item.at("uri").get<std::string>();
    document.path = PathOfUri(document.uri);
    document.text = item.at("text").get<std::string>();
    document.version = item.value("version", 0);
    document.checked = false;
  } else if (method == "textDocument/didChange") {
    Document* document = Find(params);
    const std::optional<std::string> text = FullText(params.at("contentChanges"));
    if (document == nullptr || !text) return;
    document->text = *text;
    // Find has already read textDocument through at(), so the key exists here. Without a version
    // in the message the old one stays.
    document->version = params["textDocument"].value("version", document->version);
    document->checked = false;
  } else if (method == "textDocument/didClose") {
    const auto found = documents_.find(params.at("textDocument").at("uri").get<std::string>());
    if (found == documents_.end()) return;
    // The empty list takes the closed document's findings off the client's screen. It goes out
    // before the erase, because found->first is the URI.
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", found->first}, {"diagnostics", json::array()}}}});
    documents_.erase(found);
  }
}

// The pointer stays valid while other documents come and go, since a std::map does not move its
// elements; erasing this document ends it.
Document* LanguageServer::Find(const json& params) {
  const auto found = documents_.find(params.at("textDocument").at("uri").get<std::string>());
  return found == documents_.end() ? nullptr : &found->second;
}

WordListPaths LanguageServer::ListsOf(const Document& document) const {
  // A document whose URI names no local file has an empty path, and so no list beside it.
  return {document.path.empty() ? "" : WordListBeside(document.path), OwnWordList()};
}

json LanguageServer::AddWord(const json& params) {
  if (params.at("command").get<std::string>() != kAddWordCommand) {
    return json(json::value_t::discarded);
  }
  const json& arguments = params.at("arguments");
  const std::string list = arguments.at(0).get<std::string>();
  const std::string word = arguments.at(1).get<std::string>();
  // Only a word list is written: the author's own or one beside a phrase file.
  const std::string own = OwnWordList();
  // An empty own path matches nothing, so an empty list argument is refused too. With own at
  // "/h/own", "/h/own" and "/t/a.sanat" pass and "/t/a.txt" does not.
  if ((list != own || own.empty()) && !list.ends_with(".sanat")) {
    throw RequestError{kRequestFailed, "ei sanalista: " + list};
  }
  if (const std::string reason = AddToWordList(list, word); !reason.empty()) {
    // The request itself still succeeds with null; the reason reaches the user as a shown message.
    ShowMessage(kMessageError, reason);
    return nullptr;
  }
  // Every open document's diagnostics follow the list.
  for (auto& [uri, document] : documents_) document.checked = false;
  return nullptr;
}

// Reads the lists anew at each check, so an added word counts as soon as the checked flag is
// cleared.
void LanguageServer::Check(Document& document) {
  AcceptedWords words;
  const WordListPaths lists = ListsOf(document);
  for (const std::string& list : {lists.own, lists.beside}) {
    if (list.empty()) continue;
    const std::string reason = ReadWordList(list, words);
    // insert tells whether the reason is new, so a list that stays unreadable is reported once and
    // not after every edit.
    if (!reason.empty() && told_.insert(reason).second) ShowMessage(kMessageWarning, reason);
  }
  document.check = CheckPhraseText(document.text, finnish_, &words);
  document.checked = true;
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params",
         {{"uri", document.uri},
          {"version", document.version},
          {"diagnostics", Diagnostics(document, encoding_)}}}});
}

void LanguageServer::CheckChanged() {
  for (auto& [uri, document] : documents_) {
    // Ten changes to one document since the last call cost a single check, of the latest text.
    if (!document.checked) Check(document);
  }
}

// Gives an empty string for a URI of another scheme, such as "untitled:a".
std::string PathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!uri.starts_with(kScheme)) return "";
  uri.remove_prefix(kScheme.size());
  std::string path;
  for (std::size_t at = 0; at < uri.size(); ++at) {
    const auto hex = [](char c) {
      return c >= '0' && c <= '9'   ? c - '0'
             : c >= 'a' && c <= 'f' ? c - 'a' + 10
             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                    : -1;
    };
    // A "%" without two hex digits after it is kept as it stands. In "a%20b" the digits give 2 *
    // 16 + 0 = 32, a blank, so the result is "a b".
    if (uri[at] == '%' && at + 2 < uri.size() && hex(uri[at + 1]) >= 0 && hex(uri[at + 2]) >= 0) {
      path += static_cast<char>(hex(uri[at + 1]) * 16 + hex(uri[at + 2]));
      // Steps over the two digits; the loop's own step passes the "%".
      at += 2;
    } else {
      path += uri[at];
    }
  }
  // A host before the path ("file://host/...") is not this machine's file.
  return path.starts_with('/') ? path : "";
}

}  // namespace vorkel::lsp

#pragma once
// vorkel --lsp: the language server for phrase files. It keeps the documents an editor opens,
// checks each one's text as --check would (spelling and grammar too, passing over the author's
// word lists) and publishes the findings, and answers code actions, hover and outline requests.
// Positions are in UTF-16 code units unless the client offers UTF-8.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "lsp/document.h"
#include "lsp/document_features.h"
#include "lsp/message_reader.h"
#include "lsp/positions.h"
#include "platform/finnish_checker.h"

namespace vorkel::lsp {

// Where the server's messages go; false once they cannot be written (the client is gone).
class Outbox {
 public:
  virtual ~Outbox() = default;
  virtual bool Send(const std::string& body) = 0;
};

class LanguageServer {
 public:
  // Without a Finnish checker, finnish_missing says why once the client has started.
  LanguageServer(Outbox& out, platform::FinnishChecker* finnish, std::string finnish_missing);

  // One event of the message reader.
  void Take(const FramedEvent& event);
  // Checks each document changed since its last check and publishes its diagnostics; the server
  // calls this when no message waits, so a burst of changes is checked once.
  void CheckChanged();

  // After "exit", or when the client can no longer be written to.
  bool Ended() const { return ended_ || out_failed_; }
  // 0 after shutdown and exit, 1 otherwise.
  int ExitCode() const { return shut_down_ && ended_ ? 0 : 1; }

 private:
  void Handle(const nlohmann::json& message);
  nlohmann::json Answer(const std::string& method, const nlohmann::json& params);
  void Notice(const std::string& method, const nlohmann::json& params);
  nlohmann::json Initialize(const nlohmann::json& params);
  nlohmann::json AddWord(const nlohmann::json& params);
  void Check(Document& document);
  WordListPaths ListsOf(const Document& document) const;
  Document* Find(const nlohmann::json& params);

  void Send(const nlohmann::json& message);
  void Reply(const nlohmann::json& id, nlohmann::json result);
  void Fail(const nlohmann::json& id, int code, const std::string& message);
  void ShowMessage(int type, const std::string& message);

  Outbox& out_;
  platform::FinnishChecker* finnish_;
  std::string finnish_missing_;
  PositionEncoding encoding_ = PositionEncoding::kUtf16;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool ended_ = false;
  bool out_failed_ = false;
  std::map<std::string, Document> documents_;  // by URI
  std::set<std::string> told_;                 // messages of word lists already shown
};

}  // namespace vorkel::lsp

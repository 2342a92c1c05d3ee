#pragma once
// A document the editor holds open: its text as the editor last sent it, and the check's
// findings of that text.
#include <cstdint>
#include <string>

#include "phrases/check.h"

namespace vorkel::lsp {

struct Document {
  std::string uri;
  std::string path;  // of a file: URI; "" for any other
  std::string text;  // UTF-8
  std::int64_t version = 0;
  bool checked = false;  // check holds the findings of this text
  PhraseFileCheck check;
};

// The path a file: URI names, its %XX escapes decoded; "" for another scheme.
std::string PathOfUri(std::string_view uri);

}  // namespace vorkel::lsp

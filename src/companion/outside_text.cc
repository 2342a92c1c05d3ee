/*
 * Walks foreign text one code point at a time and copies, escapes or replaces the bytes each
 * decoding step covered.
 */
#include "companion/outside_text.h"

#include <cstdio>

#include "text/cp437.h"

namespace vorkel::companion {

std::string TerminalSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    const std::size_t start = position;
    const long code_point = platform::DecodeUtf8(text, position);
    char escape[8];
    if (code_point < 0) {
      safe += "\xEF\xBF\xBD";
      // Only one byte is given up, wherever the decoder left position, so the bytes after it are
      // decoded afresh.
      position = start + 1;
    } else if (code_point == '\n' || code_point == '\t' ||
               (code_point >= 0x20 && code_point < 0x7F) || code_point > 0x9F) {
      safe.append(text.substr(start, position - start));
    } else {
      std::snprintf(escape, sizeof escape, code_point < 0x80 ? "\\x%02lX" : "\\u%04lX", code_point);
      safe += escape;
    }
  }
  return safe;
}

std::string WithOriginal(const std::string& finnish, std::string_view original) {
  return finnish + " (" + TerminalSafe(original) + ")";
}

}  // namespace vorkel::companion

#pragma once
// The marks of a phrase file and its blank space, as the reader, the store's module index, the
// picker, the composer and the authors' check read them.
#include <string_view>

namespace vorkel {

inline constexpr char kSectionMark = '#';  // opens each of the four sections
inline constexpr char kModuleEnd = '$';    // ends a module; the rest of its line is a remark
inline constexpr char kJoin = '+';         // joins the parts of a word, dropped when written

// Blank space between words: the blank, the tab and the line ends.
inline constexpr std::string_view kBlankSpace = " \t\r\n";
inline constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace vorkel

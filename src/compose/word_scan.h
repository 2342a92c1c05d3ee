#pragma once
// Finding word delimiters ("+", "-", ",", "." and the blank) in a phrase, sixteen bytes at a
// time; only bytes of the text given are ever read.
#include <cstddef>
#include <string_view>

namespace vorkel {

inline constexpr std::string_view kWordDelimiters = "+-,. ";
inline constexpr char kJoin = '+';

// The index of the first delimiter of text from from on; text.size() when there is none.
std::size_t FirstDelimiter(std::string_view text, std::size_t from = 0);
// The index of the last delimiter of text before end; -1 when there is none.
int LastDelimiterBefore(std::string_view text, int end);

}  // namespace vorkel

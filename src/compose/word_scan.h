#pragma once
// Finding word delimiters ("+", "-", ",", "." and the blank) and joins ("+") in a part of a
// phrase, sixteen bytes at a time. The part lies inside readable (the phrase's whole storage),
// and only bytes of readable are ever read, so short parts need no byte-by-byte loop.
#include <cstddef>
#include <string_view>

namespace vorkel {

inline constexpr std::string_view kWordDelimiters = "+-,. ";
inline constexpr char kJoin = '+';

// The index in text of its first delimiter; text.size() when it has none.
std::size_t FirstDelimiter(std::string_view text, std::string_view readable);
// The index in text of its last delimiter; -1 when it has none.
int LastDelimiter(std::string_view text, std::string_view readable);
// The index in text of its first "+"; text.size() when it has none.
std::size_t FirstJoin(std::string_view text, std::string_view readable);

}  // namespace vorkel

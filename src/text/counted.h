#pragma once
// A count with its noun in agreement, as Finnish has it: "1 työ", "0 työtä", "2 työtä" (UTF-8).
#include <string>
#include <string_view>

namespace vorkel::platform {

// The count, a blank, and one (the nominative) for exactly 1, else other (the partitive).
std::string Counted(long long count, std::string_view one, std::string_view other);

}  // namespace vorkel::platform

#pragma once
// Numbers as our Finnish texts write them: "14 999", "1 000 000", and a count with its noun in
// agreement: "1 työ", "0 työtä", "2 työtä" (UTF-8).
#include <cstdint>
#include <string>
#include <string_view>

namespace vorkel::platform {

// The decimal digits, grouped by three with a blank when there are five or more: "1234",
// "14 999", "1 678 320".
std::string GroupedNumber(std::uint64_t value);

// The count as GroupedNumber writes it, a blank, and one (the nominative) for exactly 1, else
// other (the partitive).
std::string Counted(long long count, std::string_view one, std::string_view other);

// The count in the elative, its ending after a colon as the number is said: "1:stä" (yhdestä),
// "6:sta" (kuudesta), "10:stä" (kymmenestä), "1 000:sta" (tuhannesta).
std::string CountElative(std::uint64_t count);

}  // namespace vorkel::platform

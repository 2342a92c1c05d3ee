#include "text/counted.h"

namespace vorkel::platform {

std::string Counted(long long count, std::string_view one, std::string_view other) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : other);
}

}  // namespace vorkel::platform

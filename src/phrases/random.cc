// Not built yet.
#include "phrases/random.h"
#include "shell/program.h"

namespace vorkel {

std::uint16_t Random(std::uint32_t&, std::uint16_t) { return 0; }

}  // namespace vorkel

#pragma once
// The whole of a file as its bytes; empty when it cannot be read.
#include <string>

namespace vorkel {

std::string ReadFile(const std::string& path);

}  // namespace vorkel

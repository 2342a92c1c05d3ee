/*
 * Reads a file in binary mode, so that line ends arrive unchanged.
 */
#include "testing/read_file.h"

#include <fstream>
#include <iterator>

namespace vorkel {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace vorkel

#pragma once
// A companion's start on its port: the FIFO made when nothing is at the path, and claimed. A start
// refused after that leaves nothing behind: a FIFO it made is removed again.
#include <string>

#include "companion/port_reader.h"

namespace vorkel::companion {

class PortStart {
 public:
  // Prepares and claims the FIFO at path; "" or why not, in Finnish (nothing made is left then).
  std::string Open(const std::string& path);
  // The start is refused: the claim is let go and a FIFO that Open made is removed.
  void Undo();
  platform::PortClaim& Claim() { return claim_; }

 private:
  std::string path_;
  bool made_ = false;
  platform::PortClaim claim_;
};

}  // namespace vorkel::companion

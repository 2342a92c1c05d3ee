/*
 * Open looks at the path, prepares the FIFO and then claims it; a failed claim goes through the
 * same Undo that callers use for a later refusal.
 */
#include "companion/port_start.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vorkel::companion {

std::string PortStart::Open(const std::string& path) {
  path_ = path;
  struct stat before {};
  // Asked before PrepareFifo, after which a new FIFO and an old one look alike; lstat counts even
  // a dangling link as present.
  const bool was_there = lstat(path.c_str(), &before) == 0;
  if (std::string reason = platform::PrepareFifo(path); !reason.empty()) return reason;
  made_ = !was_there;
  std::string reason = claim_.Take(path);
  if (!reason.empty()) Undo();
  return reason;
}

void PortStart::Undo() {
  claim_.Release();
  if (made_) unlink(path_.c_str());
  made_ = false;
}

}  // namespace vorkel::companion

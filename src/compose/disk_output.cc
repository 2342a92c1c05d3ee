/*
 * Each write is followed by a check whose failure flag sticks, so later writes are skipped.
 */
#include "compose/disk_output.h"

#include "program/program.h"

namespace vorkel {

void WriteToDisk(Program& p, std::string_view text) {
  if (p.run.DiskFailed) return;
  p.DiskFile.Write(text);
  CheckDisk(p);
}

void CheckDisk(Program& p) {
  if (p.DiskFile.IoResult() != 0) p.run.DiskFailed = true;
}

}  // namespace vorkel

#pragma once
// The disk file of a run: writes that stop, and are remembered as failed, once one has failed.
#include <string_view>

namespace vorkel {

struct Program;

// Writes text to DiskFile unless an earlier create or write of this run failed; a failure sets
// DiskFailed.
void WriteToDisk(Program& p, std::string_view text);
// Records in DiskFailed whether the latest disk operation failed.
void CheckDisk(Program& p);

}  // namespace vorkel

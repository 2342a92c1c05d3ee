#pragma once
// A companion's log, opened as its PDF and WAV files are: never through a link, never waiting on a
// FIFO, and only a regular file (appended to, created when missing) or "-", standard error.
#include <string>

namespace vorkel::companion {

// The log's descriptor (STDERR_FILENO for "-"), or -1 with why not in reason, after the path.
int OpenLog(const std::string& path, std::string& reason);
// Closes a log OpenLog gave, leaving standard error open.
void CloseLog(int fd);

}  // namespace vorkel::companion

#pragma once
// A file that comes through a pipe (a FIFO, /dev/stdin, a process substitution), held whole in a
// memory file so that it is read like a regular file: scanned for its form and read again.
#include <string>

namespace vorkel::platform {

// What stands at path, for a file to be read whole.
enum class FileKind { kRegular, kPipe, kOther };

// The kind of path, and for kOther why it cannot be read ("on kansio", "ei ole tavallinen
// tiedosto", or the system's reason).
FileKind KindOfFile(const std::string& path, std::string& reason);

// Reads the pipe at path to its end (a pending signal ends the wait with Interrupted) into a memory
// file; its path for opening ("/proc/self/fd/N"), or "" with the reason. At most kMostPipedBytes.
inline constexpr long long kMostPipedBytes = 256LL << 20;
std::string HoldPipedFile(const std::string& path, std::string& reason);

// Where path is to be read whole: itself for a regular file, for a pipe the memory file that holds
// it; "" with the reason when it cannot be read.
std::string PathToRead(const std::string& path, std::string& reason);

}  // namespace vorkel::platform

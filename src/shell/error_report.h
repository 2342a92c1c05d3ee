#pragma once
// What vorkel says on standard error, in the form of every program's: "vorkel: subject: reason".
#include <cstdio>
#include <string>
#include <string_view>

namespace vorkel {

void Report(std::string_view subject, std::string_view reason, std::FILE* errors);

// A phrase file that cannot be read, as batch runs and the check both say it.
std::string UnreadablePhraseFile(std::string_view reason);

// A phrase file name longer than a file handle holds (255 bytes), as batch runs and the check say.
std::string LongPhraseFileName();

// Why opening or reading a phrase file failed: the system's reason, or for no system error a file
// that is not a regular one.
std::string ReadFailureReason(int system_error);

}  // namespace vorkel

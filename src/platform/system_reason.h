#pragma once
// The reasons the system gives for a failed call, in the user's language (UTF-8), for messages on
// standard error.
#include <string>

namespace vorkel::platform {

// The reason for an errno value in Finnish; an unknown one is named by its number.
std::string SystemReason(int error);
// The same for a file that could not be created or written: a missing name there means a missing
// folder, and a refusal means no right to write.
std::string CreateReason(int error);

}  // namespace vorkel::platform

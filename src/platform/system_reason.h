#pragma once
// The reasons the system gives for a failed call, in the user's language.
#include <string>

namespace vorkel::platform {

// The reason for an errno value in Finnish; an unknown one is named by its number.
std::string SystemReason(int error);

}  // namespace vorkel::platform

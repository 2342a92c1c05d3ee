#pragma once
// The language server on two descriptors: messages read from in, answers written to out.
#include <string>

#include "platform/finnish_checker.h"

namespace vorkel::lsp {

// Serves until "exit", the end of in, or an out that cannot be written; the exit code (0 after
// shutdown and exit, else 1). A pending signal ends it at once with Interrupted.
int Serve(int in, int out, platform::FinnishChecker* finnish, const std::string& finnish_missing);

}  // namespace vorkel::lsp

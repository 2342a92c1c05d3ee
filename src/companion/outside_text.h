#pragma once
// Texts that outside parts write (espeak-ng's messages, a CUPS server's answers), made safe before
// they reach a log or the terminal: whatever bytes they hold, they move no cursor and change no
// colour.
#include <string>
#include <string_view>

namespace vorkel::companion {

// text with line ends and tabs kept, every other control byte (C0, DEL, C1) written as \xNN or
// \uNNNN, and each byte that is not UTF-8 as U+FFFD.
std::string TerminalSafe(std::string_view text);

// An outside part's failure told in Finnish first, its own words after in parentheses (made
// safe).
std::string WithOriginal(const std::string& finnish, std::string_view original);

}  // namespace vorkel::companion

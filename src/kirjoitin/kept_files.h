#pragma once
// Where whole jobs are kept: numbered files in a folder (vorkel-0001.pdf and on), each renamed
// there from a working file once it is whole, never over any name already taken; and the folder of
// jobs CUPS did not take, $XDG_STATE_HOME/vorkel/unsent (by default ~/.local/state/vorkel/unsent).
#include <string>

namespace vorkel::kirjoitin {

// Renames the whole file at from to the first free numbered name in folder, from number on;
// number is left past it. Returns "" with the new path in placed, or why not (from is then left).
std::string PlaceNumbered(const std::string& from, const std::string& folder, int& number,
                          std::string& placed);

// The folder for jobs CUPS did not take, or "" when the environment names no home for it.
std::string UnsentFolder();
// Makes folder (and the folders above it) when missing, for the user alone; "" or why it cannot
// take files.
std::string PrepareUnsentFolder(const std::string& folder);

}  // namespace vorkel::kirjoitin

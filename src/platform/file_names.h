#pragma once
// File names as the routines hold them: code page 437 characters, at most 13 in the program's own
// names. Linux names and arguments are UTF-8, so a name crosses over only where it meets the
// system: coming in from the command line, and going out to open, create or a message.
#include <cstddef>
#include <string_view>

#include "text/short_string.h"

namespace vorkel::platform {

// Shows a character of a given name that code page 437 lacks (a small square).
inline constexpr char kSubstituteGlyph = '\xFE';

// A name the system gave (a command-line argument): the routines' form of it, and the bytes that
// name the file on disk.
struct GivenFileName {
  ShortString name;    // code page 437
  ShortString system;  // the given bytes of the same characters
  ShortString typed;   // those bytes as typed, before the program upper-cased the first letter
};

// The first most_characters characters of a UTF-8 name. A character that code page 437 lacks, and
// a byte that is not UTF-8, shows as kSubstituteGlyph; the system bytes keep it as it was given.
GivenFileName FileNameFromSystem(std::string_view bytes, std::size_t most_characters);

// The UTF-8 bytes of a code page 437 name: ASCII as it is, every other byte as its glyph. A name
// whose UTF-8 would pass 255 bytes is cut before the first character that does not fit.
ShortString SystemNameOf(std::string_view name);
// The given name's own bytes when name is the given one (so a name that code page 437 cannot
// hold still opens), else SystemNameOf(name).
ShortString SystemNameOf(const ShortString& name, const GivenFileName& given);

// The path of an existing file found the way a file system that ignored case found it: shown (the
// name as the program shows it) when that file exists, else typed (the name as the user gave it),
// else the one name in that folder equal to shown ignoring case (a..z and code page 437's letter
// pairs, as ä and Ä), the first in byte order when several are; empty when none exists. Both are
// UTF-8, a folder before the name allowed.
ShortString FindOnDisk(std::string_view shown, std::string_view typed);
// Two UTF-8 names, the same ignoring case as FindOnDisk ignores it.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// FindOnDisk, else shown: opening it fails as usual, and creating it makes that name.
ShortString NameOnDisk(std::string_view shown, std::string_view typed);

// Whether two paths name one file: the same path, or the same device and inode.
bool SameFile(std::string_view a, std::string_view b);

}  // namespace vorkel::platform

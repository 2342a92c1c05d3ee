#include "platform/file_names.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "text/cp437.h"

namespace vorkel::platform {
namespace {

// The byte that holds code_point in a name, or -1. A control picture (U+263A for 01h) is no
// name byte: the system would get the control code back instead of the character.
int NameByteOf(long code_point) {
  if (code_point < 0) return -1;
  const int byte = Cp437Of(static_cast<char32_t>(code_point));
  if (byte < 0 || (byte < 0x80 && byte != code_point)) return -1;
  return byte;
}

// ASCII and the control codes stand for themselves in a name, the rest for their glyphs.
char32_t GlyphOfNameByte(unsigned char byte) {
  return byte < 0x80 ? byte : GlyphOf(byte);
}

// Code page 437's letters that have both cases in it, lower then upper.
constexpr char32_t kLetterPairs[][2] = {
    {U'ç', U'Ç'}, {U'ü', U'Ü'}, {U'é', U'É'}, {U'ä', U'Ä'}, {U'å', U'Å'},
    {U'æ', U'Æ'}, {U'ö', U'Ö'}, {U'ñ', U'Ñ'}, {U'σ', U'Σ'}, {U'φ', U'Φ'},
};

long UpperCaseLetter(long code_point) {
  if (code_point >= 'a' && code_point <= 'z') return code_point - 'a' + 'A';
  for (const auto& pair : kLetterPairs) {
    if (code_point == static_cast<long>(pair[0])) return pair[1];
  }
  return code_point;
}

// The path with a NUL after it, for the system's calls; false when it does not fit.
bool Terminate(std::string_view path, char (&terminated)[PATH_MAX]) {
  if (path.size() >= sizeof terminated) return false;
  std::memcpy(terminated, path.data(), path.size());
  terminated[path.size()] = '\0';
  return true;
}

bool Exists(std::string_view path) {
  char terminated[PATH_MAX];
  return !path.empty() && Terminate(path, terminated) && ::access(terminated, F_OK) == 0;
}

// The first name in byte order in the folder that matches name ignoring case; empty if none.
ShortString FindIgnoringCase(const ShortString& folder, std::string_view name) {
  ShortString found;
  char terminated[PATH_MAX];
  if (!Terminate(folder.Empty() ? std::string_view(".") : folder.View(), terminated)) return found;
  DIR* const entries = ::opendir(terminated);
  if (entries == nullptr) return found;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view candidate = entry->d_name;
    if (!SameIgnoringCase(candidate, name)) continue;
    if (found.Empty() || candidate < found.View()) found.Assign(candidate);
  }
  ::closedir(entries);
  return found;
}

}  // namespace

// A byte that is not UTF-8 matches only itself.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const std::size_t a_start = i;
    const std::size_t b_start = j;
    const long x = DecodeUtf8(a, i);
    const long y = DecodeUtf8(b, j);
    if (x < 0 || y < 0 ? x != y || a[a_start] != b[b_start]
                       : UpperCaseLetter(x) != UpperCaseLetter(y)) {
      return false;
    }
  }
  return i == a.size() && j == b.size();
}

ShortString FindOnDisk(std::string_view shown, std::string_view typed) {
  if (Exists(shown)) return ShortString(shown);
  if (typed != shown && Exists(typed)) return ShortString(typed);
  const std::size_t slash = shown.rfind('/');
  const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  ShortString path(shown.substr(0, name_start));
  const ShortString found = FindIgnoringCase(path, shown.substr(name_start));
  if (found.Empty() || path.Length() + found.Length() > ShortString::kCapacity) return {};
  path.Append(found.View());
  return path;
}

ShortString NameOnDisk(std::string_view shown, std::string_view typed) {
  const ShortString found = FindOnDisk(shown, typed);
  return found.Empty() ? ShortString(shown) : found;
}

bool SameFile(std::string_view a, std::string_view b) {
  if (a == b) return true;
  char a_terminated[PATH_MAX];
  char b_terminated[PATH_MAX];
  struct stat a_stat;
  struct stat b_stat;
  return Terminate(a, a_terminated) && Terminate(b, b_terminated) &&
         ::stat(a_terminated, &a_stat) == 0 && ::stat(b_terminated, &b_stat) == 0 &&
         a_stat.st_dev == b_stat.st_dev && a_stat.st_ino == b_stat.st_ino;
}

GivenFileName FileNameFromSystem(std::string_view bytes, std::size_t most_characters) {
  GivenFileName given;
  std::size_t position = 0;
  for (std::size_t characters = 0; characters < most_characters && position < bytes.size();
       ++characters) {
    const std::size_t start = position;
    const int byte = NameByteOf(DecodeUtf8(bytes, position));
    const std::string_view own = bytes.substr(start, position - start);
    if (given.system.Length() + own.size() > ShortString::kCapacity) break;
    given.name.Append(byte < 0 ? kSubstituteGlyph : static_cast<char>(byte));
    given.system.Append(own);
  }
  return given;
}

ShortString SystemNameOf(std::string_view name) {
  ShortString system;
  for (const char c : name) {
    char utf8[4];
    const std::size_t size = EncodeUtf8(GlyphOfNameByte(static_cast<unsigned char>(c)), utf8);
    if (system.Length() + size > ShortString::kCapacity) break;
    system.Append(std::string_view(utf8, size));
  }
  return system;
}

ShortString SystemNameOf(const ShortString& name, const GivenFileName& given) {
  return !given.system.Empty() && name == given.name ? given.system : SystemNameOf(name.View());
}

}  // namespace vorkel::platform

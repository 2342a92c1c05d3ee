#include "platform/file_names.h"

#include "platform/cp437.h"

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

}  // namespace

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

// Not built yet.
#include "platform/text_file.h"

namespace vorkel::platform {

void TextFile::Assign(std::string_view) {}
void TextFile::Reset() {}
void TextFile::Rewrite() {}
void TextFile::Close() {}
int TextFile::IoResult() { return 0; }
bool TextFile::Eof() { return true; }
char TextFile::ReadChar() { return 0x1A; }
void TextFile::ReadLine(ShortString& line) { line.Clear(); }
void TextFile::SkipLine() {}
void TextFile::Write(std::string_view) {}
void TextFile::Flush() {}

}  // namespace vorkel::platform

/*
 * Feeds printer bytes through PrinterEmulator into TextPages and compares the text of the pages
 * with the expected string. Each case gets new objects, so its first type mark is set against
 * plain type.
 */
#include "kirjoitin/text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kirjoitin/printer_emulator.h"

namespace vorkel::kirjoitin {
namespace {

using namespace std::string_literals;

std::string TextOf(std::string_view bytes) {
  TextPages text;
  std::string out;
  PrinterEmulator printer({kA4, false}, [&](const Page& page) { text.Write(page, out); });
  printer.Feed(bytes);
  printer.Finish();
  return out;
}

TEST(TextPages, LinesGlyphsAndTypeChanges) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The literals are broken after a hex escape because it takes in every hex digit that follows:
  // \x1B4b would be one escape, not ESC, 4 and b. In the tab case b lands in column 9, which
  // leaves seven blanks.
  const Case cases[] = {
      {"   otsikko\n\r\n  rivi\r\n", "   otsikko\n\n  rivi\n"},
      {"\x84\x94 \xC9\xCD\xBB"s, "äö ╔═╗\n"},
      {"a\x1B"
       "4b\x1B"
       "Ec\x1B"
       "@d",
       "a[kursivoitu]b[kursivoitu korostettu]c[perus]d\n"},
      // The printer menu's G, then its H: the marks use the menu's words.
      {"\x1B"
       "Ga\x1B"
       "S\x01\x1B"
       "A\x06\x1B"
       "B\x03"
       "b",
       "[vahvistettu]a[vahvistettu petiitti]b\n"},
      {"\x1B"
       "B\x04"
       "a\x1B"
       "B\x03"
       "b\x1B"
       "S\x01"
       "c",
       "[nlq]a[nlq tihennetty]b[nlq petiitti]c\n"},
      {"\x1B"
       "A\x06"
       "a\nb\n\nc",
       "a\nb\n\nc\n"},
      {"a\tb", "a       b\n"},
      {"a\fb", "a\n\f\nb\n"},
      {"\r\n\r\na", "\n\na\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf(c.bytes), c.text) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace vorkel::kirjoitin

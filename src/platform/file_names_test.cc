#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace vorkel::platform {
namespace {

const std::string kSubstitute(1, kSubstituteGlyph);

TEST(FileNameFromSystemTest, ThirteenCharactersInCodePage437WithTheirOwnBytes) {
  const struct {
    std::string_view given;
    std::string name;
    std::string_view system;
  } cases[] = {
      {"tarvakki.fzk", "tarvakki.fzk", "tarvakki.fzk"},
      {"äijä.txt", std::string("äijä.txt"_cp), "äijä.txt"},
      {"Åke ÄÖ ö.fzk", std::string("Åke ÄÖ ö.fzk"_cp), "Åke ÄÖ ö.fzk"},
      {"abcdefghijklm", "abcdefghijklm", "abcdefghijklm"},
      {"abcdefghijklmn", "abcdefghijklm", "abcdefghijklm"},
      {"ääääääää.fzk", std::string("ääääääää.fzk"_cp), "ääääääää.fzk"},      // 20 bytes
      {"äääääääää.fzkx", std::string("äääääääää.fzk"_cp), "äääääääää.fzk"},  // 14 characters
      {"€uro.fzk", kSubstitute + "uro.fzk", "€uro.fzk"},                     // not in 437
      {"\xE4ij\xE4.txt", kSubstitute + "ij" + kSubstitute + ".txt", "\xE4ij\xE4.txt"},  // Latin-1
      {"☺.fzk", kSubstitute + ".fzk", "☺.fzk"},  // a control code's picture is no name byte
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const GivenFileName given = FileNameFromSystem(c.given, 13);
    EXPECT_EQ(given.name.View(), c.name) << c.given;
    EXPECT_EQ(given.system.View(), c.system) << c.given;
  }
}

TEST(SystemNameOfTest, CodePage437NamesBecomeUtf8) {
  const struct {
    std::string name;
    std::string_view system;
  } cases[] = {
      {"Tulos.txt", "Tulos.txt"},
      {std::string("äijä.txt"_cp), "äijä.txt"},
      {std::string("ÅÄÖåäö"_cp), "ÅÄÖåäö"},
      {"a\x01"
       "b",
       "a\x01"
       "b"},  // control codes stay themselves
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemNameOf(c.name).View(), c.system) << c.name;
  }
  // 255 times ä would be 510 bytes: cut after 127 whole characters.
  std::string cut;
  for (int i = 0; i < 127; ++i) cut += "ä";
  EXPECT_EQ(SystemNameOf(std::string(255, '\x84')).View(), cut);
}

TEST(SystemNameOfTest, TheGivenNameOpensByItsOwnBytes) {
  const GivenFileName given = FileNameFromSystem("€uro.fzk", 13);
  EXPECT_EQ(SystemNameOf(given.name, given).View(), "€uro.fzk");
  // Another name, typed later, is its own UTF-8.
  EXPECT_EQ(SystemNameOf(ShortString("Muu.fzk"), given).View(), "Muu.fzk");
  EXPECT_EQ(SystemNameOf(ShortString("äijä"_cp), GivenFileName{}).View(), "äijä");
}

}  // namespace
}  // namespace vorkel::platform

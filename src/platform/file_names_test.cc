/*
 * Checks how file names cross between UTF-8 and code page 437, and how a name is matched to a file
 * on disk. The conversions run over tables of strings in memory, while the lookups and SameFile
 * work on real files made in a temporary folder. Expected values are compared byte for byte, so
 * the literals here must stay UTF-8 with each accented letter as one code point.
 */
#include "platform/file_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/temp_folder.h"
#include "text/cp437.h"

namespace vorkel::platform {
namespace {

// A string rather than the char itself, since adding a literal to a char would move a pointer
// instead of joining text.
const std::string kSubstitute(1, kSubstituteGlyph);

TEST(FileNameFromSystemTest, ThirteenCharactersInCodePage437WithTheirOwnBytes) {
  const struct {
    std::string_view given;
    // Owned, because rows such as kSubstitute + "uro.fzk" build a temporary that a view would
    // outlive.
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
    // The limit counts characters, not bytes: nine ä and ".fzkx" are 14 characters, so the x goes,
    // and the 13 kept take 9 * 2 + 4 = 22 bytes in system.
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
  // Each ä takes two bytes, so 127 make 254 and one more would make 256, past the 255 that fit.
  for (int i = 0; i < 127; ++i) cut += "ä";
  EXPECT_EQ(SystemNameOf(std::string(255, '\x84')).View(), cut);
}

TEST(SystemNameOfTest, TheGivenNameOpensByItsOwnBytes) {
  const GivenFileName given = FileNameFromSystem("€uro.fzk", 13);
  // The name holds the substitute glyph here, and converting it would give that glyph's UTF-8,
  // which names another file; the kept bytes are returned instead.
  EXPECT_EQ(SystemNameOf(given.name, given).View(), "€uro.fzk");
  // Another name, typed later, is its own UTF-8.
  EXPECT_EQ(SystemNameOf(ShortString("Muu.fzk"), given).View(), "Muu.fzk");
  EXPECT_EQ(SystemNameOf(ShortString("äijä"_cp), GivenFileName{}).View(), "äijä");
}

void MakeFile(const std::string& path) {
  // O_EXCL makes a name that already exists fail, so rows with Oma.fzk and oma.fzk side by side
  // need a file system that tells case apart.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0) << path;
  ::close(fd);
}

// Names against what a folder holds: shown, then as typed, then any case of the name.
TEST(FindOnDiskTest, NamesAgainstFolderContents) {
  // Byte order puts capitals first: O is 4Fh and o is 6Fh, so OMA.FZK wins over oMa.fzk whatever
  // order the folder is read in.
  const struct {
    std::vector<std::string_view> files;
    std::string_view shown;
    std::string_view typed;
    std::string_view found;  // "" for none
  } cases[] = {
      {{"oma.fzk"}, "Oma.fzk", "oma.fzk", "oma.fzk"},
      {{"OMA.FZK"}, "Oma.fzk", "oma.fzk", "OMA.FZK"},
      {{"Oma.fzk", "oma.fzk", "OMA.FZK"}, "Oma.fzk", "oma.fzk", "Oma.fzk"},
      {{"oma.fzk", "OMA.FZK"}, "Oma.fzk", "oma.fzk", "oma.fzk"},  // as typed over byte order
      {{"oMa.fzk", "OMA.FZK"}, "Oma.fzk", "oma.fzk", "OMA.FZK"},  // the first in byte order
      {{"ÄIJÄ.FZK"}, "äijä.fzk", "äijä.fzk", "ÄIJÄ.FZK"},
      {{"åke öljy.txt"}, "ÅKE ÖLJY.TXT", "ÅKE ÖLJY.TXT", "åke öljy.txt"},
      {{"çÜéæñ"}, "ÇüÉÆÑ", "ÇüÉÆÑ", "çÜéæñ"},
      {{"Eva.txt"}, "éva.txt", "éva.txt", ""},                     // an accent is no case
      {{"aijä.fzk"}, "Äijä.fzk", "äijä.fzk", ""},                  // neither is its loss
      {{"\xE4ij.txt"}, "\xE4IJ.TXT", "\xE4IJ.TXT", "\xE4ij.txt"},  // not UTF-8: bytes as they are
      {{"\xE4ij.txt"}, "\xC4ij.txt", "\xC4ij.txt", ""},
      {{"oma.fzk"}, "Oma.fz", "oma.fz", ""},
      {{"oma.fzk"}, "Oma.fzkk", "oma.fzkk", ""},
      {{}, "Oma.fzk", "oma.fzk", ""},
  };
  for (const auto& c : cases) {
    const TempFolder folder("vorkel-names-");
    ASSERT_TRUE(folder.Made());
    for (const std::string_view file : c.files) MakeFile(folder.PathOf(file));
    const std::string shown = folder.PathOf(c.shown);
    const std::string typed = folder.PathOf(c.typed);
    const std::string expected = c.found.empty() ? "" : folder.PathOf(c.found);
    EXPECT_EQ(FindOnDisk(shown, typed).View(), expected) << c.shown;
    EXPECT_EQ(NameOnDisk(shown, typed).View(), c.found.empty() ? shown : expected) << c.shown;
  }
}

TEST(FindOnDiskTest, AFolderOfTheNameIsLookedInAsGiven) {
  const TempFolder folder("vorkel-names-");
  ASSERT_TRUE(folder.Made());
  ASSERT_EQ(::mkdir(folder.PathOf("osat").c_str(), 0755), 0);
  MakeFile(folder.PathOf("osat/OMA.FZK"));
  EXPECT_EQ(FindOnDisk(folder.PathOf("osat/Oma.fzk"), folder.PathOf("osat/oma.fzk")).View(),
            folder.PathOf("osat/OMA.FZK"));
  // Only the part after the last slash is matched ignoring case; the folder Osat does not open, so
  // nothing is found.
  EXPECT_EQ(FindOnDisk(folder.PathOf("Osat/Oma.fzk"), folder.PathOf("Osat/oma.fzk")).View(), "");
}

TEST(SameFileTest, OnePathOrOneInode) {
  const TempFolder folder("vorkel-same-");
  ASSERT_TRUE(folder.Made());
  const std::string oma = folder.PathOf("Oma.fzk");
  MakeFile(oma);
  MakeFile(folder.PathOf("Muu.fzk"));
  ASSERT_EQ(::link(oma.c_str(), folder.PathOf("linkki").c_str()), 0);
  // The target is relative to the link's own folder, so it holds from any current folder; stat
  // follows it to the inode of Oma.fzk.
  ASSERT_EQ(::symlink("Oma.fzk", folder.PathOf("viittaus").c_str()), 0);
  EXPECT_TRUE(SameFile(oma, oma));
  // Equal paths are answered before stat is asked, so a missing file still equals itself.
  EXPECT_TRUE(SameFile(folder.PathOf("Puuttuu"), folder.PathOf("Puuttuu")));
  EXPECT_TRUE(SameFile(oma, folder.PathOf("linkki")));
  EXPECT_TRUE(SameFile(folder.PathOf("viittaus"), oma));
  EXPECT_TRUE(SameFile(oma, folder.PathOf("./Oma.fzk")));
  EXPECT_FALSE(SameFile(oma, folder.PathOf("Muu.fzk")));
  EXPECT_FALSE(SameFile(oma, folder.PathOf("Puuttuu")));
}

}  // namespace
}  // namespace vorkel::platform

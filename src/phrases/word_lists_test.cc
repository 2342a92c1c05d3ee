/*
 * Tests the word lists through real files in a temporary folder: splitting into lines on reading,
 * and making folders and mending the last line on appending.
 */
#include "phrases/word_lists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace vorkel {
namespace {

void WriteList(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadWordList, TakesEveryLineAcrossReadsAndALastOneWithoutItsEnd) {
  const platform::TempFolder folder("vorkel-word-lists-");
  ASSERT_TRUE(folder.Made());
  // CR LF lines, a last line without its end, and "sana525" across the first 4096 bytes read.
  std::string many;
  // The words up to "sana524" take 60 + 630 + 3400 = 4090 bytes. The first read therefore ends
  // after "sana52", and the "5" comes with the second; had the halves been split, "5" would be a
  // word of its own.
  for (int n = 0; n < 700; ++n) many += "sana" + std::to_string(n) + "\n";
  struct Case {
    std::string text;
    std::vector<std::string> accepted;
    std::vector<std::string> unknown;
  };
  const Case cases[] = {
      {"eka\ntoka", {"eka", "toka"}, {"ekatoka"}},
      {"eka\r\ntoka\r\n\r\n", {"eka", "toka"}, {}},
      {many, {"sana0", "sana524", "sana525", "sana699"}, {"5", "sana700"}},
  };
  for (const Case& c : cases) {
    const std::string path = folder.PathOf("oma.sanat");
    WriteList(path, c.text);
    // New for each case, so words of an earlier list cannot make a later one pass.
    AcceptedWords words;
    EXPECT_EQ(ReadWordList(path, words), "");
    for (const std::string& word : c.accepted) EXPECT_TRUE(words.Accepts(word)) << word;
    for (const std::string& word : c.unknown) EXPECT_FALSE(words.Accepts(word)) << word;
  }
}

TEST(AddToWordList, MakesTheMissingFoldersAndEndsAnUnendedLastLine) {
  const platform::TempFolder folder("vorkel-word-lists-");
  ASSERT_TRUE(folder.Made());
  const std::string path = folder.PathOf("config/vorkel/sanat.txt");
  EXPECT_EQ(AddToWordList(path, "eka"), "");
  // Replaces the whole list with one whose last line has no end, which the next call has to
  // supply.
  WriteList(path, "eka\ntoka");
  EXPECT_EQ(AddToWordList(path, " kolmas "), "");
  AcceptedWords words;
  EXPECT_EQ(ReadWordList(path, words), "");
  for (const char* word : {"eka", "toka", "kolmas"}) EXPECT_TRUE(words.Accepts(word)) << word;
  EXPECT_FALSE(words.Accepts("tokakolmas"));

  // A plain file stands where a folder is needed, so the call must give a reason.
  WriteList(folder.PathOf("tiedosto"), "");
  EXPECT_NE(AddToWordList(folder.PathOf("tiedosto/sanat.txt"), "eka"), "");
}

}  // namespace
}  // namespace vorkel

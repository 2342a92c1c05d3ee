/*
 * Checks the reading of WAV images and the gathering of their samples into one file. Little and
 * Image build images byte by byte, and they serve both as input to ReadWav and as the exact
 * contents expected on disk after Create and Append. The file tests work in temporary folders, and
 * also cover paths that Create must refuse.
 */
#include "puhe/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/read_file.h"
#include "testing/temp_folder.h"

namespace vorkel::puhe {
namespace {

// Lowest byte first, as WAV stores its numbers: 22050 is 5622h, so a width of 4 gives 22 56 00 00.
// The width must not pass 4, as the shift would then reach the 32 bits of the value.
std::string Little(std::uint32_t value, int width) {
  std::string bytes;
  for (int byte = 0; byte < width; ++byte) bytes += static_cast<char>(value >> (8 * byte));
  return bytes;
}

// A mono 16-bit image whose sizes are given as the caller says (a streamed one cannot know them).
std::string Image(std::uint32_t rate, std::uint32_t riff_size, std::uint32_t data_size,
                  const std::string& pcm, const std::string& extra_chunk = "") {
  // Without extra_chunk the header is 44 bytes. Two bytes a sample make the byte rate twice the
  // sample rate, 44100 for 22050.
  return "RIFF" + Little(riff_size, 4) + "WAVE" + extra_chunk + "fmt " + Little(16, 4) +
         Little(1, 2) + Little(1, 2) + Little(rate, 4) + Little(rate * 2, 4) + Little(2, 2) +
         Little(16, 2) + "data" + Little(data_size, 4) + pcm;
}

TEST(ReadWav, FindsFormatAndSamples) {
  struct Case {
    const char* what;
    std::string image;
    std::optional<std::string> pcm;
  };
  // The LIST chunk gives its size as 3 but takes 4 bytes, as odd chunks are padded; a reader that
  // missed the pad would look for "fmt " one byte early. The cut at 24 leaves 12 bytes of RIFF
  // header, 8 of chunk header and only 4 of the 16 format bytes.
  const Case kCases[] = {
      {"sizes known", Image(22050, 40, 4, "abcd") + "trailing", "abcd"},
      {"streamed sizes", Image(22050, 0x7FFFF024, 0x7FFFF000, "abcdef"), "abcdef"},
      {"zero data size", Image(22050, 0, 0, "ab"), "ab"},
      {"a chunk before fmt", Image(22050, 0, 0, "ab", "LIST" + Little(3, 4) + "xyz" + '\0'), "ab"},
      {"not a WAV image", "not audio at all", std::nullopt},
      {"data before fmt", "RIFF" + Little(0, 4) + "WAVEdata" + Little(2, 4) + "ab", std::nullopt},
      {"cut inside fmt", Image(22050, 0, 0, "").substr(0, 24), std::nullopt},
  };
  for (const Case& c : kCases) {
    const std::optional<WavAudio> audio = ReadWav(c.image);
    // Stops the test on a mismatch, so that c.pcm surely holds a value where it is read below.
    ASSERT_EQ(audio.has_value(), c.pcm.has_value()) << c.what;
    if (!audio) continue;
    EXPECT_EQ(audio->pcm, *c.pcm) << c.what;
    EXPECT_EQ(audio->format.sample_rate, 22050u) << c.what;
    EXPECT_EQ(audio->format.bits_per_sample, 16) << c.what;
  }
}

TEST(WavFile, AppendsSamplesAndKeepsTheHeaderSizesRight) {
  const platform::TempFolder folder("vorkel_puhe_wav_");
  ASSERT_TRUE(folder.Made());
  const std::string path = folder.PathOf("out.wav");
  const std::string first = Image(22050, 0x7FFFF024, 0x7FFFF000, "abcd");
  const std::string second = Image(22050, 0, 0, "efghi");  // an odd byte is no whole sample
  const std::string other_rate = Image(16000, 0, 0, "zz");
  {
    WavFile wav;
    ASSERT_EQ(wav.Create(path), "");
    EXPECT_TRUE(wav.Append(*ReadWav(first)));
    EXPECT_TRUE(wav.Append(*ReadWav(second)));
    // 16000 differs from the 22050 set by the first audio, so "zz" must reach neither the samples
    // nor the sizes.
    EXPECT_FALSE(wav.Append(*ReadWav(other_rate)));
    EXPECT_EQ(wav.DataBytes(), 8u);
  }
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 of header and 8 of samples make 44. The
  // huge sizes of the first image are not carried over.
  EXPECT_EQ(ReadFile(path), Image(22050, 44 - 8 + 8, 8, "abcdefgh"));
}

TEST(WavFile, IsWholeWithNothingSpoken) {
  const platform::TempFolder folder("vorkel_puhe_wav_");
  ASSERT_TRUE(folder.Made());
  const std::string path = folder.PathOf("silent.wav");
  {
    WavFile wav;
    ASSERT_EQ(wav.Create(path), "");
  }
  // Before any audio the file already has a format, with a rate of 22050.
  EXPECT_EQ(ReadFile(path), Image(22050, 44 - 8, 0, ""));
  WavFile nowhere;
  EXPECT_EQ(nowhere.Create(folder.PathOf("missing/out.wav")),
            folder.PathOf("missing/out.wav") + ": kansiota ei ole");
}

TEST(WavFile, NeverFollowsOrReplacesWhatIsNotARegularFile) {
  const platform::TempFolder folder("vorkel_puhe_wav_");
  ASSERT_TRUE(folder.Made());
  const std::string victim = folder.PathOf("victim");
  { std::ofstream(victim) << "keep"; }
  const std::string link = folder.PathOf("out.wav");
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
  WavFile wav;
  EXPECT_EQ(wav.Create(link), link + ": on symbolinen linkki; anna tavallisen tiedoston polku");
  EXPECT_EQ(ReadFile(victim), "keep");
  EXPECT_EQ(wav.Create(folder.Path()), folder.Path() + ": on kansio");
  // The two are the victim and the link; a working file forgotten in the folder would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2)
      << "nothing is left beside them";
}

}  // namespace
}  // namespace vorkel::puhe

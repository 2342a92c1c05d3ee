/*
 * Runs PrepareFifo on a table of paths in a temporary folder, comparing the message and the
 * created flag, then looks at the file system for what was really made or left alone.
 */
#include "puhe/port_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/temp_folder.h"

namespace vorkel::puhe {
namespace {

// As many ".." as the folder lies deep, so that the path climbs back to "/".
std::string ClimbToRoot(const std::string& folder) {
  std::string climb;
  // relative_path() leaves out the root: "/tmp/x" gives "tmp" and "x", so the climb is "/../..".
  for (const auto& part : std::filesystem::path(folder).relative_path()) {
    if (!part.empty()) climb += "/..";
  }
  return climb;
}

TEST(PrepareFifo, CreatesUsesOrRefuses) {
  const platform::TempFolder temp("vorkel_puhe_fifo_");
  ASSERT_TRUE(temp.Made());
  const std::string& folder = temp.Path();
  ASSERT_EQ(mkfifo((folder + "/old.fifo").c_str(), 0600), 0);
  std::FILE* file = std::fopen((folder + "/plain").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);

  struct Case {
    std::string path;
    const char* refusal;  // a part of the message, or "" when the path is ready
    bool created;
  };
  // The climbing path does not begin with "/dev/", so only resolving its folder with realpath
  // refuses it. The missing folder passes that check and fails at mkfifo.
  const Case kCases[] = {
      {folder + "/new.fifo", "", true},
      {folder + "/old.fifo", "", false},
      {folder + "/plain", "eikä ole FIFO", false},
      {folder, "eikä ole FIFO", false},
      {"/dev/lp0", "/dev on laitteiden paikka", false},
      {"/dev/puhe.fifo", "/dev on laitteiden paikka", false},
      {folder + ClimbToRoot(folder) + "/dev/puhe.fifo", "/dev on laitteiden paikka", false},
      {folder + "/missing/new.fifo", "No such file", false},
  };
  for (const Case& c : kCases) {
    // Starts as true, so the rows expecting false also prove that PrepareFifo clears it.
    bool created = true;
    const std::string refusal = PrepareFifo(c.path, created);
    EXPECT_EQ(refusal.empty(), *c.refusal == '\0') << c.path << ": " << refusal;
    // An empty refusal is found in any string, so for ready paths the check above does the work.
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.path << ": " << refusal;
    EXPECT_EQ(created, c.created) << c.path;
  }
  struct stat status {};
  EXPECT_TRUE(stat((folder + "/new.fifo").c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
  EXPECT_TRUE(stat("/dev/puhe.fifo", &status) != 0);
}

}  // namespace
}  // namespace vorkel::puhe

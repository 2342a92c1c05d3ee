#include "puhe/port_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorkel::puhe {
namespace {

TEST(PrepareFifo, CreatesUsesOrRefuses) {
  char folder_template[] = "/tmp/puhe_fifo_XXXXXX";
  ASSERT_NE(mkdtemp(folder_template), nullptr);
  const std::string folder = folder_template;
  ASSERT_EQ(mkfifo((folder + "/old.fifo").c_str(), 0600), 0);
  std::FILE* file = std::fopen((folder + "/plain").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);

  struct Case {
    std::string path;
    const char* refusal;  // a part of the message, or "" when the path is ready
    bool created;
  };
  const Case kCases[] = {
      {folder + "/new.fifo", "", true},
      {folder + "/old.fifo", "", false},
      {folder + "/plain", "eikä ole FIFO", false},
      {folder, "eikä ole FIFO", false},
      {"/dev/lp0", "/dev on laitteiden paikka", false},
      {"/dev/puhe.fifo", "/dev on laitteiden paikka", false},
      {folder + "/../../dev/puhe.fifo", "/dev on laitteiden paikka", false},
      {folder + "/missing/new.fifo", "No such file", false},
  };
  for (const Case& c : kCases) {
    bool created = true;
    const std::string refusal = PrepareFifo(c.path, created);
    EXPECT_EQ(refusal.empty(), *c.refusal == '\0') << c.path << ": " << refusal;
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.path << ": " << refusal;
    EXPECT_EQ(created, c.created) << c.path;
  }
  struct stat status {};
  EXPECT_TRUE(stat((folder + "/new.fifo").c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
  EXPECT_TRUE(stat("/dev/puhe.fifo", &status) != 0);
  for (const char* name : {"/new.fifo", "/old.fifo", "/plain"}) unlink((folder + name).c_str());
  rmdir(folder.c_str());
}

}  // namespace
}  // namespace vorkel::puhe

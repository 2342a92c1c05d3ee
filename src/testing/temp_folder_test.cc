/*
 * Checks on the real file system that a TempFolder is made under TMPDIR, private to its owner, and
 * gone with its contents once its scope ends. Both tests work inside an outer temporary folder, so
 * what the inner folders leave behind shows up there. TMPDIR and, in the second test, the working
 * directory belong to the whole process, so each is put back after use.
 */
#include "testing/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vorkel::platform {
namespace {

namespace fs = std::filesystem;

// TMPDIR as given (unset for nullopt) while it lives, then as it was.
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const std::optional<std::string>& value) {
    // Copied into a string before Set runs, since setenv or unsetenv may invalidate the pointer
    // from getenv.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    Set(value);
  }
  ~ScopedTmpdir() { Set(old_); }

 private:
  static void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv("TMPDIR", value->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // Empty when TMPDIR was unset, which is kept apart from set but empty, so the destructor unsets
  // it again.
  std::optional<std::string> old_;
};

TEST(TempFolderTest, MakesAPrivateFolderAndRemovesEverythingInIt) {
  const TempFolder outer("vorkel_temp_outer_");
  ASSERT_TRUE(outer.Made());
  {
    // Declared before the two folders and so destroyed after them: TMPDIR still names outer while
    // they are removed.
    const ScopedTmpdir tmpdir(outer.Path());
    const TempFolder first("vorkel_temp_");
    const TempFolder second("vorkel_temp_");
    ASSERT_TRUE(first.Made());
    ASSERT_TRUE(second.Made());
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(fs::path(first.Path()).parent_path(), fs::path(outer.Path()));
    const std::string name = fs::path(first.Path()).filename().string();
    // Six characters follow the 12 of the prefix, 18 in all; they differ from run to run, so only
    // the length is compared.
    EXPECT_EQ(name.size(), std::string("vorkel_temp_XXXXXX").size()) << name;
    EXPECT_EQ(name.rfind("vorkel_temp_", 0), 0u) << name;
    struct stat status {};
    ASSERT_EQ(stat(first.Path().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    EXPECT_EQ(first.PathOf("a.txt"), first.Path() + "/a.txt");
    std::ofstream(first.PathOf("a.txt")) << "a";
    fs::create_directories(first.PathOf("deep/er"));
    std::ofstream(first.PathOf("deep/er/b.txt")) << "b";
    // A FIFO is neither a regular file nor a folder, and opening one to read would wait for a
    // writer; removal has to cope with it too.
    ASSERT_EQ(mkfifo(first.PathOf("deep/pipe").c_str(), 0600), 0);
    ASSERT_TRUE(fs::exists(first.PathOf("deep/er/b.txt")));
  }
  EXPECT_TRUE(fs::is_empty(outer.Path()));
}

TEST(TempFolderTest, FollowsTmpdirFallsBackToTmpAndReportsAFolderItCannotMake) {
  const TempFolder outer("vorkel_temp_outer_");
  ASSERT_TRUE(outer.Made());
  fs::create_directory(fs::path(outer.Path()) / "rel");
  const fs::path previous = fs::current_path();
  // The relative case "rel" resolves against the working directory, so that has to be outer before
  // the loop.
  fs::current_path(outer.Path());
  struct Case {
    std::optional<std::string> tmpdir;
    std::string parent;  // empty when no folder can be made
  };
  const Case cases[] = {
      {std::nullopt, "/tmp"},              // unset
      {"", "/tmp"},                        // empty
      {outer.Path(), outer.Path()},        // as given
      {outer.Path() + "/", outer.Path()},  // with a closing slash
      {"rel", outer.Path() + "/rel"},      // made absolute, so a later chdir keeps it
      {outer.Path() + "/missing", ""},     // no such folder
  };
  for (const Case& c : cases) {
    const ScopedTmpdir tmpdir(c.tmpdir);
    const TempFolder folder("vorkel_temp_");
    const std::string shown = c.tmpdir.value_or("(unset)");
    EXPECT_EQ(folder.Made(), !c.parent.empty()) << shown;
    if (c.parent.empty()) {
      EXPECT_EQ(folder.Path(), "") << shown;
      EXPECT_EQ(folder.PathOf("x"), "") << shown;
    } else {
      EXPECT_EQ(fs::path(folder.Path()).parent_path(), fs::path(c.parent)) << shown;
      EXPECT_TRUE(fs::is_directory(folder.Path())) << shown;
    }
  }
  // Leaves outer before its destructor removes it, so the process does not stay in a deleted
  // directory.
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_empty(fs::path(outer.Path()) / "rel"));
}

}  // namespace
}  // namespace vorkel::platform

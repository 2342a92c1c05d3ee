#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace vorkel::platform {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
  std::string Make(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }
  std::string Contents(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  TempFolder folder_{"vorkel_text_file_"};
};

std::vector<std::string> ReadAllLines(TextFile& file) {
  std::vector<std::string> lines;
  ShortString line;
  while (!file.Eof()) {
    file.ReadWholeLine(line);
    lines.emplace_back(line.View());
  }
  return lines;
}

TEST_F(TextFileTest, ReadsLinesAsTheRoutinesSeeThem) {
  const std::string long_line(300, 'x');
  const std::string kept(255, 'x');
  // A CR as the buffer's last byte and its LF as the first of the next fill.
  const std::string across_fill = std::string(TextFile::kBufferSize - 1, 'y') + "\r\nz";
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab\r\ncd\r\n", {"ab", "cd"}},
      {"ab\rcd", {"ab", "cd"}},
      {"a\nb\r\nc", {"a\nb", "c"}},
      {"a\r\n\nb", {"a", "\nb"}},
      {"ab\r\n\r\ncd", {"ab", "", "cd"}},
      {"ab\r\ncd\x1a\r\nef\r\n", {"ab", "cd"}},
      {"\x1a"
       "ab",
       {}},
      {long_line + "\r\nnext", {kept, "next"}},
      {across_fill, {std::string(255, 'y'), "z"}},
      {"", {}},
      {"ab\r\ncd", {"ab", "cd"}},
  };
  for (const Case& c : cases) {
    TextFile file;
    file.Assign(Make("in.txt", c.bytes));
    file.Reset();
    ASSERT_EQ(file.IoResult(), 0);
    EXPECT_EQ(ReadAllLines(file), c.lines) << c.bytes.substr(0, 20);
    EXPECT_EQ(file.IoResult(), 0);
  }
}

TEST_F(TextFileTest, ControlZEndsTheFileForGood) {
  TextFile file;
  file.Assign(Make("in.txt",
                   "a\x1a"
                   "b"));
  file.Reset();
  EXPECT_FALSE(file.Eof());
  EXPECT_EQ(file.ReadChar(), 'a');
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.ReadChar(), '\x1a');
  EXPECT_EQ(file.ReadChar(), '\x1a');
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.IoResult(), 0);
}

TEST_F(TextFileTest, ReadLineLeavesTheRestOfALongLineForSkipLine) {
  TextFile file;
  file.Assign(Make("in.txt", std::string(255, 'x') + "yz\r\nq"));
  file.Reset();
  ShortString line;
  file.ReadLine(line);
  EXPECT_EQ(line.Length(), 255);
  EXPECT_EQ(file.ReadChar(), 'y');
  file.SkipLine();
  EXPECT_EQ(file.ReadChar(), 'q');
}

TEST_F(TextFileTest, WrittenBytesReadBackAndRewriteEmptiesTheFile) {
  const std::string path = Make("out.txt", "old contents that must go");
  const std::string big(TextFile::kBufferSize * 2 + 7, '\x84');
  TextFile file;
  file.Assign(path);
  file.Rewrite();
  file.Write("Otsikko");
  file.WriteLineEnd();
  file.Write('\0');
  file.Write(big);
  file.Close();
  EXPECT_EQ(file.IoResult(), 0);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Contents(path), std::string("Otsikko\r\n") + '\0' + big);

  file.Reset();
  ShortString line;
  file.ReadWholeLine(line);
  EXPECT_EQ(line, "Otsikko");
  EXPECT_EQ(file.ReadChar(), '\0');
}

TEST_F(TextFileTest, FlushHandsBytesOverWhileTheFileStaysOpen) {
  const std::string path = PathOf("out.txt");
  TextFile file;
  file.Assign(path);
  file.Rewrite();
  file.Write("kesken");
  file.Flush();
  EXPECT_EQ(Contents(path), "kesken");
  EXPECT_TRUE(file.IsOpen());
}

TEST_F(TextFileTest, AFullDiskIsReportedAndKeepsTheFirstCode) {
  TextFile file;
  file.Assign("/dev/full");
  file.Rewrite();
  ASSERT_EQ(file.IoResult(), 0);
  file.Write("x");
  file.Close();
  file.Eof();  // not open: a later failure must not replace the pending one
  EXPECT_EQ(file.IoResult(), kDiskWriteError);
  EXPECT_EQ(file.IoResult(), 0);
}

TEST_F(TextFileTest, OpenFailuresGiveTheirCodes) {
  Make("plain", "x");
  struct Case {
    std::string name;
    bool for_writing;
    int code;
  };
  const Case cases[] = {
      {"missing.txt", false, kFileNotFound},
      {"no_folder/x.txt", false, kFileNotFound},
      {"no_folder/x.txt", true, kFileNotFound},
      {"plain/x.txt", false, kPathNotFound},
      {"", false, kAccessDenied},  // the folder itself
      {"", true, kAccessDenied},
  };
  for (const Case& c : cases) {
    TextFile file;
    file.Assign(PathOf(c.name));
    c.for_writing ? file.Rewrite() : file.Reset();
    EXPECT_EQ(file.IoResult(), c.code) << c.name << " " << c.for_writing;
    EXPECT_FALSE(file.IsOpen()) << c.name;
    EXPECT_EQ(file.IoResult(), 0);
  }
}

TEST_F(TextFileTest, OnlyARegularFileOpensForReading) {
  ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
  // A pipe nobody writes and a device that never ends would each hold the reader for ever.
  for (const std::string& path : {PathOf("pipe"), std::string("/dev/zero")}) {
    TextFile file;
    file.Assign(path);
    file.Reset();
    EXPECT_EQ(file.IoResult(), kAccessDenied) << path;
    EXPECT_FALSE(file.IsOpen()) << path;
  }
}

TEST_F(TextFileTest, APipeNobodyReadsFailsToOpenForWriting) {
  ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
  TextFile file;
  file.Assign(PathOf("pipe"));
  file.Rewrite();
  EXPECT_EQ(file.IoResult(), kAccessDenied);
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(TextFileTest, OperationsOnAHandleNotOpenThatWay) {
  const std::string path = Make("in.txt", "abc");
  enum class Open { kNot, kInput, kOutput };
  struct Case {
    Open open;
    bool write;
    int code;
  };
  const Case cases[] = {
      {Open::kNot, false, kFileNotOpen},
      {Open::kNot, true, kFileNotOpen},
      {Open::kOutput, false, kNotOpenForInput},
      {Open::kInput, true, kNotOpenForOutput},
  };
  for (const Case& c : cases) {
    TextFile file;
    file.Assign(path);
    if (c.open == Open::kInput) file.Reset();
    if (c.open == Open::kOutput) file.Rewrite();
    ASSERT_EQ(file.IoResult(), 0);
    if (c.write) {
      file.Write("x");
    } else {
      EXPECT_EQ(file.ReadChar(), '\x1a');
    }
    EXPECT_EQ(file.IoResult(), c.code) << static_cast<int>(c.open) << " " << c.write;
  }
  TextFile unbound;
  unbound.Reset();
  EXPECT_EQ(unbound.IoResult(), kFileNotAssigned);
}

// A file several fills long, with UTF-8 sequences and LF line ends at every offset of a fill.
TEST_F(TextFileTest, ADetectedFormIsReadAsItsCodePage437CrLfTwin) {
  std::string linux_form;
  std::string twin;
  std::size_t lines = 0;
  for (; linux_form.size() < 3 * TextFile::kBufferSize; ++lines) {
    const std::string padding(lines % 7, 'x');
    linux_form += padding + "äö\n";
    twin += padding + "\x84\x94\r\n";
  }
  TextFile file;
  file.Assign(Make("linux.txt", linux_form));
  file.Reset();
  const TextForm form = file.DetectForm();
  EXPECT_TRUE(form.lf_lines && form.utf8);
  std::string read;
  while (!file.Eof()) read += file.ReadChar();
  EXPECT_EQ(file.IoResult(), 0);
  EXPECT_EQ(read, twin);

  file.Assign(Make("dos.txt", twin));
  file.Reset();
  EXPECT_TRUE(file.DetectForm().AsIs());
  EXPECT_EQ(ReadAllLines(file).size(), lines);
}

TEST_F(TextFileTest, Utf8OutputShowsTheGlyphsWithLfLineEnds) {
  TextFile file;
  file.Assign(PathOf("out.txt"));
  file.SetOutputForm(TextFile::OutputForm::kUtf8);
  file.Rewrite();
  const std::string line = "Kes\x84 \xC9\xCD\xBB";
  for (std::size_t written = 0; written < 2 * TextFile::kBufferSize; written += line.size() + 2) {
    file.Write(line);
    file.WriteLineEnd();
  }
  file.Close();
  ASSERT_EQ(file.IoResult(), 0);
  const std::string text = Contents(PathOf("out.txt"));
  EXPECT_EQ(text.substr(0, 2 * 16), "Kesä ╔═╗\nKesä ╔═╗\n");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.size() % 16, 0u);
}

TEST_F(TextFileTest, ABoundDescriptorIsWrittenWithoutEmptyingIt) {
  const std::string path = Make("log.txt", "before\n");
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  TextFile file;
  file.AssignDescriptor(fd, "-");
  file.Rewrite();
  file.Write("run");
  file.Close();
  EXPECT_EQ(file.IoResult(), 0);
  EXPECT_EQ(::write(fd, "!", 1), 1);  // the program's own descriptor stays open
  ::close(fd);
  EXPECT_EQ(Contents(path), "before\nrun!");
  EXPECT_EQ(file.Name(), "-");
}

}  // namespace
}  // namespace vorkel::platform

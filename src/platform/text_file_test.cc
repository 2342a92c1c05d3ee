#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/interrupt.h"
#include "platform/room_waiter.h"
#include "testing/read_file.h"
#include "testing/temp_folder.h"
#include "testing/test_fifo_reader.h"
#include "testing/test_random.h"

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
  EXPECT_EQ(ReadFile(path), std::string("Otsikko\r\n") + '\0' + big);

  file.Reset();
  ShortString line;
  file.ReadWholeLine(line);
  EXPECT_EQ(line, "Otsikko");
  EXPECT_EQ(file.ReadChar(), '\0');
}

// 20000 random lines, each written by write_both(random, fast, plain) once through the handle
// under test and once by WriteLine, in both forms, with the handle writing by itself and through a
// writer: the two files must be the same.
template <typename WriteBoth>
void ExpectTheSameFiles(const std::string& fast_path, const std::string& plain_path,
                        WriteBoth write_both) {
  for (const bool with_writer : {false, true}) {
    for (const auto form : {TextFile::OutputForm::kCp437, TextFile::OutputForm::kUtf8}) {
      WriterThread writer;
      TextFile fast;
      TextFile plain;
      if (with_writer) fast.UseWriter(writer);
      fast.Assign(fast_path);
      plain.Assign(plain_path);
      for (TextFile* file : {&fast, &plain}) {
        file->SetOutputForm(form);
        file->Rewrite();
      }
      TestRandom random(with_writer ? 7 : 3);
      for (int n = 0; n < 20000; ++n) write_both(random, fast, plain);
      fast.Close();
      plain.Close();
      EXPECT_EQ(fast.IoResult(), 0);
      EXPECT_EQ(ReadFile(fast_path), ReadFile(plain_path)) << with_writer;
    }
  }
}

// A widened line goes into the buffer as the widening and WriteLine would give it: random lines,
// runs and buffer ends.
TEST_F(TextFileTest, AWidenedLineIsWrittenAsTheWideningAndWriteLineGiveIt) {
  ExpectTheSameFiles(
      PathOf("widened.txt"), PathOf("plain.txt"),
      [](TestRandom& random, TextFile& widened, TextFile& plain) {
        ShortString line;
        const int length = 1 + random(200);
        // Now and then a byte that is no ASCII, which UTF-8 turns into more.
        for (int k = 0; k < length; ++k)
          line.Append(random(40) == 0 ? '\x84' : static_cast<char>('a' + random(26)));
        ShortString::BlankRun runs[8];
        int count = 0;
        int room = ShortString::kCapacity - length;
        for (int at = length - random(3); at > 0 && count < 8 && room > 0; at -= 1 + random(30)) {
          const int blanks = std::min(room, 1 + random(random(4) == 0 ? 40 : 3));
          runs[count++] = ShortString::BlankRun{at, blanks};
          room -= blanks;
        }
        widened.WriteWidenedLine(line, runs, count);
        line.InsertBlankRuns(runs, count);
        plain.WriteLine(line.View());
      });
}

// The same for doubled blanks: random lines, single blanks doubled among their last 64 bytes,
// ASCII lines told so and not.
TEST_F(TextFileTest, ALineWithDoubledBlanksIsWrittenAsDoublingAndWriteLineGiveIt) {
  ExpectTheSameFiles(PathOf("doubled.txt"), PathOf("plain.txt"),
                     [](TestRandom& random, TextFile& doubled, TextFile& plain) {
                       ShortString line;
                       const int length = 1 + random(200);
                       bool ascii = true;
                       ShortString::DoubledBlanks blanks{0, std::max(0, length - 64), 0};
                       for (int k = 0; k < length; ++k) {
                         if (random(40) == 0) {
                           line.Append('\x84');
                           ascii = false;
                         } else if (k >= blanks.base && random(8) == 0) {
                           line.Append(' ');
                           blanks.bits |= std::uint64_t{1} << (k - blanks.base);
                           ++blanks.count;
                         } else {
                           line.Append(static_cast<char>('a' + random(26)));
                         }
                       }
                       doubled.WriteDoubledLine(line, blanks, ascii && random(2) == 0);
                       line.DoubleBlanks(blanks);
                       plain.WriteLine(line.View());
                     });
}

TEST_F(TextFileTest, FlushHandsBytesOverWhileTheFileStaysOpen) {
  const std::string path = PathOf("out.txt");
  TextFile file;
  file.Assign(path);
  file.Rewrite();
  file.Write("kesken");
  file.Flush();
  EXPECT_EQ(ReadFile(path), "kesken");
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
  const std::string text = ReadFile(PathOf("out.txt"));
  EXPECT_EQ(text.substr(0, std::size_t{2} * 16), "Kesä ╔═╗\nKesä ╔═╗\n");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.size() % 16, 0u);
}

// Lines of every length up to 255, past the buffer's end several times, in both forms: WriteLine
// gives the file what Write and WriteLineEnd give it.
TEST_F(TextFileTest, WriteLineGivesWhatWriteAndWriteLineEndGive) {
  for (const auto form : {TextFile::OutputForm::kCp437, TextFile::OutputForm::kUtf8}) {
    TextFile by_line;
    TextFile by_parts;
    by_line.Assign(PathOf("line.txt"));
    by_parts.Assign(PathOf("parts.txt"));
    for (TextFile* file : {&by_line, &by_parts}) {
      file->SetOutputForm(form);
      file->Rewrite();
    }
    std::string line;
    for (std::size_t written = 0; written < 3 * TextFile::kBufferSize; written += line.size() + 2) {
      line.assign(written % 256, static_cast<char>(written % 2 == 0 ? 'a' : '\xC9'));
      by_line.WriteLine(line);
      by_parts.Write(line);
      by_parts.WriteLineEnd();
    }
    by_line.Close();
    by_parts.Close();
    ASSERT_EQ(by_line.IoResult(), 0);
    ASSERT_EQ(by_parts.IoResult(), 0);
    EXPECT_EQ(ReadFile(PathOf("line.txt")), ReadFile(PathOf("parts.txt")));
  }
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
  EXPECT_EQ(ReadFile(path), "before\nrun!");
  EXPECT_EQ(file.Name(), "-");
}

// The disk file of a run: created, its lines written, closed; the seconds it took.
double WriteRun(TextFile& file, const std::string& path, const std::string& lines) {
  const auto start = std::chrono::steady_clock::now();
  file.Assign(path);
  file.SetStallBound(kTestStallMs);
  file.Rewrite();
  for (std::size_t begin = 0; begin < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', begin), lines.size() - 1) + 1;
    file.Write(std::string_view(lines).substr(begin, end - begin));
    begin = end;
  }
  file.Close();
  return SecondsSince(start);
}

// Disk output to a FIFO: a slow reader gets every byte that a regular file gets from the same
// run, a reader that never reads fails the write after the stall bound, one that goes at once.
// A name that leads to the guarded file when it is opened, however it came to, finds the file
// whole: a link made after the name was given, the file given open (1<>, >>), the file now at
// the guarded name. Another file of the same name is written.
TEST_F(TextFileTest, RewriteNeverEmptiesNorWritesTheGuardedFile) {
  const std::string phrases = "Otsikko\r\n#yksi $\r\n";
  enum class Way { kSymlink, kHardLink, kOpenReadWrite, kOpenAppending, kReplacedAtItsName };
  for (const Way way : {Way::kSymlink, Way::kHardLink, Way::kOpenReadWrite, Way::kOpenAppending,
                        Way::kReplacedAtItsName}) {
    SCOPED_TRACE(static_cast<int>(way));
    const std::string loaded = Make("Tarvakki.Fzk", phrases);
    TextFile phrase_file;
    phrase_file.Assign(loaded);
    phrase_file.Reset();
    ASSERT_EQ(phrase_file.IoResult(), 0);
    phrase_file.Close();
    TextFile out;
    out.Guard(phrase_file);
    const std::string out_path = PathOf("Out.txt");
    ::unlink(out_path.c_str());
    out.Assign(out_path);  // the name given while it was nothing
    int given_fd = -1;
    switch (way) {
      case Way::kSymlink:
        ASSERT_EQ(::symlink(loaded.c_str(), out_path.c_str()), 0);
        break;
      case Way::kHardLink:
        ASSERT_EQ(::link(loaded.c_str(), out_path.c_str()), 0);
        break;
      case Way::kOpenReadWrite:
      case Way::kOpenAppending:
        given_fd =
            ::open(loaded.c_str(), way == Way::kOpenAppending ? O_WRONLY | O_APPEND : O_RDWR);
        ASSERT_GE(given_fd, 0);
        out.AssignDescriptor(given_fd, "-");
        break;
      case Way::kReplacedAtItsName:
        // An editor's save: a new file under the name, and the output a link to it.
        ASSERT_EQ(::rename(loaded.c_str(), PathOf("old").c_str()), 0);
        Make("Tarvakki.Fzk", phrases);
        ASSERT_EQ(::link(loaded.c_str(), out_path.c_str()), 0);
        break;
    }
    out.Rewrite();
    EXPECT_EQ(out.IoResult(), kAccessDenied);
    EXPECT_TRUE(out.RefusedAsGuarded());
    out.Write("over it\r\n");
    out.Close();
    EXPECT_EQ(ReadFile(loaded), phrases);
    if (given_fd >= 0) ::close(given_fd);
    ::unlink(out_path.c_str());
    ::unlink(PathOf("old").c_str());
  }
  // Any other file is emptied and written as ever.
  TextFile phrase_file;
  phrase_file.Assign(Make("Tarvakki.Fzk", phrases));
  phrase_file.Reset();
  TextFile out;
  out.Guard(phrase_file);
  out.Assign(Make("Out.txt", "an older run\r\n"));
  out.Rewrite();
  EXPECT_EQ(out.IoResult(), 0);
  EXPECT_FALSE(out.RefusedAsGuarded());
  out.Write("new\r\n");
  out.Close();
  EXPECT_EQ(ReadFile(PathOf("Out.txt")), "new\r\n");
}

TEST_F(TextFileTest, EachReaderGetsWhatItTakesAndNoWriteHangs) {
  std::signal(SIGPIPE, SIG_IGN);  // as the program does: a reader that goes is a failed write
  const std::string lines = RunLines();
  TextFile file;
  WriteRun(file, PathOf("regular"), lines);
  ASSERT_EQ(file.IoResult(), 0);
  struct Case {
    ReaderKind reader;
    int result;
    double most_seconds;
  };
  const Case cases[] = {
      {ReaderKind::kSlow, 0, 10.0},
      {ReaderKind::kNeverReads, kDiskWriteError, kTestStallMs / 1000.0 + 1.0},
      {ReaderKind::kVanishes, kDiskWriteError, 1.0},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf("fifo" + std::to_string(static_cast<int>(c.reader)));
    TestFifoReader reader(path, c.reader);
    ASSERT_TRUE(reader.Opened());
    const double seconds = WriteRun(file, path, lines);
    EXPECT_EQ(file.IoResult(), c.result) << static_cast<int>(c.reader);
    EXPECT_LT(seconds, c.most_seconds) << static_cast<int>(c.reader);
    const std::string& received = reader.Stop();
    if (c.reader == ReaderKind::kSlow) {
      EXPECT_EQ(received.size(), lines.size());
      EXPECT_TRUE(received == ReadFile(PathOf("regular")));
    } else {
      EXPECT_TRUE(lines.starts_with(received));
    }
  }
}

// A run goes on after a failed write; it must not wait for the stalled reader at every flush.
TEST_F(TextFileTest, AStalledReaderIsWaitedForOnce) {
  TestFifoReader reader(PathOf("fifo"), ReaderKind::kNeverReads);
  TextFile file;
  const auto start = std::chrono::steady_clock::now();
  WriteRun(file, PathOf("fifo"), std::string(4 * TextFile::kBufferSize, 'x'));
  EXPECT_LT(SecondsSince(start), 1.5 * kTestStallMs / 1000.0);
  EXPECT_EQ(file.IoResult(), kDiskWriteError);
}

// Signals change the whole process, so each case runs in a child of its own.
using TextFileDeathTest = TextFileTest;

TEST_F(TextFileDeathTest, ASignalEndsAWaitForAReaderAtOnce) {
  const std::string fifo = PathOf("fifo");
  for (const bool standard_output : {false, true}) {
    EXPECT_EXIT(
        {
          InstallInterruptHandlers();
          TestFifoReader reader(fifo, ReaderKind::kNeverReads);
          int ends[2];
          if (pipe(ends) != 0) std::_Exit(2);
          TextFile file;
          // A named FIFO waits up to its stall bound; the caller's blocking pipe without bound.
          if (standard_output) {
            file.AssignDescriptor(ends[1], "-");
          } else {
            file.Assign(fifo);
            file.SetStallBound(60'000);
          }
          file.Rewrite();
          std::thread sender([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(::getpid(), SIGTERM);
          });
          const auto start = std::chrono::steady_clock::now();
          file.Write(std::string(200'000, 'x'));
          file.Close();
          sender.join();
          const bool failed = file.IoResult() == kDiskWriteError;
          std::_Exit(failed && SecondsSince(start) < 1.0 ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "")
        << standard_output;
  }
}

TEST_F(TextFileDeathTest, ASignalEndsAReadingAtItsNextStep) {
  const std::string path = PathOf("big");
  ASSERT_EQ(::truncate(Make("big", "").c_str(), 1LL << 30), 0);  // a gigabyte, sparse
  EXPECT_EXIT(
      {
        InstallInterruptHandlers();
        TextFile file;
        file.Assign(path);
        file.Reset();
        file.ReadChar();
        std::raise(SIGTERM);
        while (!file.Eof()) file.ReadChar();
        std::_Exit(file.IoResult() == kDiskReadError ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
}

// The handle writes by itself, or through a writer's thread: each test below runs both ways.
constexpr bool kWriterOrNot[] = {false, true};

// A crash right after a full buffer went out, before the rest of its line came, still leaves
// whole lines: a full buffer goes out up to its last line end, and a crash waits for the writer.
TEST_F(TextFileDeathTest, ACrashAfterAFullBufferKeepsWholeLines) {
  const std::string path = PathOf("crash_full.txt");
  for (const bool with_writer : kWriterOrNot) {
    const std::size_t buffer = with_writer ? WriterThread::kBufferSize : TextFile::kBufferSize;
    std::string lines;
    while (lines.size() < buffer - 100) lines += std::string(61, 'x') + "\r\n";
    EXPECT_EXIT(
        {
          InstallInterruptHandlers();
          WriterThread writer;
          TextFile file;
          const WholeLinesOnCrash keep_lines(file);
          if (with_writer) file.UseWriter(writer);
          file.Assign(path);
          file.Rewrite();
          file.Write(lines);
          file.Write(std::string(200, 'k'));  // fills the buffer: it goes out mid-line
          std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(ReadFile(path), lines) << with_writer;
  }
}

// A file size limit fails writes as a full disk does (EFBIG for ENOSPC); in a child of its own.
TEST_F(TextFileDeathTest, AFullDiskCutsTheFileBackToItsLastLineEnd) {
  const std::string path = PathOf("full.txt");
  const std::string line = std::string(61, 'x') + "\r\n";
  constexpr rlim_t kLimit = 10000;
  for (const bool with_writer : kWriterOrNot) {
    EXPECT_EXIT(
        {
          std::signal(SIGXFSZ, SIG_IGN);
          rlimit limit;
          limit.rlim_cur = limit.rlim_max = kLimit;
          setrlimit(RLIMIT_FSIZE, &limit);
          WriterThread writer;
          TextFile file;
          if (with_writer) file.UseWriter(writer);
          file.Assign(path);
          file.Rewrite();
          for (int n = 0; n < 10000; ++n) file.Write(line);
          file.Close();
          std::_Exit(file.IoResult() == kDiskWriteError && file.SystemError() == EFBIG ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::string whole;
    while (whole.size() + line.size() <= kLimit) whole += line;
    EXPECT_EQ(ReadFile(path), whole) << with_writer;
  }
}

TEST_F(TextFileDeathTest, ACrashKeepsTheWholeLinesWritten) {
  const std::string path = PathOf("crash.txt");
  for (const bool with_writer : kWriterOrNot) {
    EXPECT_EXIT(
        {
          InstallInterruptHandlers();
          WriterThread writer;
          TextFile file;
          const WholeLinesOnCrash keep_lines(file);
          if (with_writer) file.UseWriter(writer);
          file.Assign(path);
          file.Rewrite();
          file.Write("one\r\ntwo\r\nthr");
          std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(ReadFile(path), "one\r\ntwo\r\n") << with_writer;
  }
}

// A device that says it has room and then takes nothing is retried after short sleeps.
TEST(RoomWaiterTest, AFalseReportOfRoomIsNoSpin) {
  RoomWaiter waiter(-1, 300);
  waiter.SetPollForTests([](pollfd* target, nfds_t, int) {
    target->revents = POLLOUT;
    return 1;
  });
  int retries = 0;
  while (waiter.Await() == RoomWait::kRoom) ++retries;
  EXPECT_LT(retries, 30);  // a spin would make millions in the 300 ms
  EXPECT_GT(retries, 3);
}

}  // namespace
}  // namespace vorkel::platform

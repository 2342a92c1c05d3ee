#include "platform/printer_port.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/interrupt.h"
#include "testing/read_file.h"
#include "testing/temp_folder.h"
#include "testing/test_fifo_reader.h"

namespace vorkel::platform {
namespace {

using namespace std::string_view_literals;

class DevicePrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);  // as the program does: a reader that goes is a result code
    ASSERT_TRUE(temp_.Made());
    folder_ = temp_.Path();
  }
  void TearDown() override {
    for (int fd : readers_) close(fd);
  }

  std::string MakeFifo() {
    std::string path = folder_ + "/lpt1";
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  int OpenReader(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    readers_.push_back(fd);
    return fd;
  }
  static std::string ReadAvailable(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
  }

  TempFolder temp_{"vorkel-lpt-"};
  std::string folder_;
  std::vector<int> readers_;
};

TEST_F(DevicePrinterPortTest, ARegularFileTheUserMadeIsAppendedTo) {
  const std::string path = folder_ + "/printer.out";
  std::ofstream(path) << "before ";
  {
    DevicePrinterPort port(path);
    port.Write("ab\0"sv);
    EXPECT_EQ(port.IoResult(), 0);
  }
  DevicePrinterPort again(path);
  again.Write("\x1B\x40"sv);
  EXPECT_EQ(again.IoResult(), 0);
  EXPECT_EQ(ReadFile(path), "before ab\0\x1B\x40"sv);
}

// Where nothing exists nothing is attached; a device or file that appears later is used.
TEST_F(DevicePrinterPortTest, NothingIsCreatedAtThePort) {
  for (const std::string& path : {folder_ + "/lpt1", std::string("/dev/vorkel-no-such-printer")}) {
    DevicePrinterPort port(path);
    EXPECT_FALSE(port.IsOpen()) << path;
    port.Write("x");
    EXPECT_EQ(port.IoResult(), ENOENT) << path;
    port.Reopen();
    port.Write("y");
    EXPECT_EQ(port.IoResult(), ENOENT) << path;
    struct stat info {};
    EXPECT_NE(stat(path.c_str(), &info), 0) << path;
  }
  const std::string path = folder_ + "/lpt1";
  DevicePrinterPort port(path);
  std::ofstream(path).close();
  port.Reopen();
  port.Write("z");
  EXPECT_EQ(port.IoResult(), 0);
  EXPECT_EQ(ReadFile(path), "z");
}

TEST_F(DevicePrinterPortTest, FullDeviceGivesACodeThatReadingClears) {
  DevicePrinterPort port("/dev/full");
  ASSERT_TRUE(port.IsOpen());
  port.Write("\x04"sv);
  EXPECT_EQ(port.IoResult(), ENOSPC);
  EXPECT_EQ(port.IoResult(), 0);
}

// The life of a FIFO port: no reader, a reader attached, the reader gone, a new reader.
TEST_F(DevicePrinterPortTest, FifoReaderComesAndGoes) {
  const std::string path = MakeFifo();
  DevicePrinterPort port(path);
  EXPECT_FALSE(port.IsOpen());
  port.Write("lost");

  const int first = OpenReader(path);
  port.Reopen();
  ASSERT_TRUE(port.IsOpen());
  port.Write("\x00\x2A"sv);
  EXPECT_EQ(ReadAvailable(first), "\x00\x2A"sv);
  // The failure before the reader came stays pending through the successful write.
  EXPECT_EQ(port.IoResult(), ENXIO);
  EXPECT_EQ(port.IoResult(), 0);

  close(first);
  readers_.clear();
  port.Write("gone");
  port.Write("still gone");
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.IoResult(), EPIPE);

  const int second = OpenReader(path);
  port.Reopen();
  port.Write("back");
  EXPECT_EQ(port.IoResult(), 0);
  EXPECT_EQ(ReadAvailable(second), "back");
}

// The lines of a run, written line by line as a run does.
void WriteRun(DevicePrinterPort& port, const std::string& lines) {
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = lines.find('\n', start) + 1;
    port.Write(std::string_view(lines).substr(start, end - start));
    start = end;
  }
}

// A slow reader gets every byte that a regular file gets from the same run; a reader that never
// reads costs one stall bound; a reader that goes is a lost connection. The port is then closed
// until the next check, so the rest of a run does not wait at every write.
TEST_F(DevicePrinterPortTest, EachReaderGetsWhatItTakesAndNoWriteHangs) {
  const std::string lines = RunLines();
  const std::string regular = folder_ + "/regular";
  std::ofstream(regular).close();
  {
    DevicePrinterPort port(regular);
    WriteRun(port, lines);
    ASSERT_EQ(port.IoResult(), 0);
  }
  struct Case {
    ReaderKind reader;
    int result;
    bool open_after;
  };
  const Case cases[] = {
      {ReaderKind::kSlow, 0, true},
      {ReaderKind::kNeverReads, ETIMEDOUT, false},
      {ReaderKind::kVanishes, EPIPE, false},
  };
  for (const Case& c : cases) {
    const std::string path = folder_ + "/fifo" + std::to_string(static_cast<int>(c.reader));
    TestFifoReader reader(path, c.reader);
    ASSERT_TRUE(reader.Opened());
    DevicePrinterPort port(path, kTestStallMs);
    const auto start = std::chrono::steady_clock::now();
    WriteRun(port, lines);
    const double seconds = SecondsSince(start);
    EXPECT_EQ(port.IoResult(), c.result) << static_cast<int>(c.reader);
    EXPECT_EQ(port.IsOpen(), c.open_after) << static_cast<int>(c.reader);
    const std::string& received = reader.Stop();
    switch (c.reader) {
      case ReaderKind::kSlow:
        EXPECT_EQ(received.size(), lines.size());
        EXPECT_TRUE(received == ReadFile(regular));
        break;
      case ReaderKind::kNeverReads:
        EXPECT_LT(seconds, kTestStallMs / 1000.0 + 1.0);
        EXPECT_TRUE(received.empty());
        break;
      case ReaderKind::kVanishes:
        EXPECT_LT(seconds, 1.0);
        EXPECT_TRUE(lines.starts_with(received));
        break;
    }
  }
}

// While a write waits, the program's keys are polled; time the program spent paused is no stall.
TEST_F(DevicePrinterPortTest, APauseWhileWaitingIsNoStall) {
  const std::string path = folder_ + "/fifo";
  TestFifoReader reader(path, ReaderKind::kNeverReads);
  DevicePrinterPort port(path, kTestStallMs);
  int polls = 0;
  port.SetWhileWaiting([&polls] {
    if (++polls != 2) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kTestStallMs));
    return true;
  });
  const auto start = std::chrono::steady_clock::now();
  port.Write(std::string(std::size_t{3} * TestFifoReader::kPageBytes, 'x'));
  EXPECT_GE(SecondsSince(start), 2 * kTestStallMs / 1000.0);
  EXPECT_GT(polls, 5);
  EXPECT_FALSE(port.IsOpen());
  // The next check reports the stall without waiting again.
  port.Reopen();
  const auto check = std::chrono::steady_clock::now();
  port.Write("\x00"sv);
  EXPECT_LT(SecondsSince(check), 0.1);
  EXPECT_EQ(port.IoResult(), ETIMEDOUT);
}

TEST(DevicePrinterPortDeathTest, ASignalEndsTheWaitAtOnce) {
  // Made outside the child, which ends by _Exit and would leave it behind.
  TempFolder temp("vorkel-lpt-signal-");
  EXPECT_EXIT(
      {
        InstallInterruptHandlers();
        TestFifoReader reader(temp.PathOf("fifo"), ReaderKind::kNeverReads);
        DevicePrinterPort port(temp.PathOf("fifo"), 60'000);
        std::thread sender([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          ::kill(::getpid(), SIGTERM);
        });
        const auto start = std::chrono::steady_clock::now();
        port.Write(std::string(std::size_t{3} * TestFifoReader::kPageBytes, 'x'));
        sender.join();
        std::_Exit(SecondsSince(start) < 1.0 && PendingInterrupt() == SIGTERM ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace vorkel::platform

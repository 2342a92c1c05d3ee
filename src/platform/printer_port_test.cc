#include "platform/printer_port.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/temp_folder.h"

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
    const std::string path = folder_ + "/lpt1";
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
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempFolder temp_{"vorkel-lpt-"};
  std::string folder_;
  std::vector<int> readers_;
};

TEST_F(DevicePrinterPortTest, RegularFileIsCreatedAndAppendedTo) {
  const std::string path = folder_ + "/printer.out";
  {
    DevicePrinterPort port(path);
    port.Write("ab\0"sv);
    EXPECT_EQ(port.IoResult(), 0);
  }
  DevicePrinterPort again(path);
  again.Write("\x1B\x40"sv);
  EXPECT_EQ(again.IoResult(), 0);
  EXPECT_EQ(FileBytes(path), "ab\0\x1B\x40"sv);
}

TEST_F(DevicePrinterPortTest, NothingIsCreatedUnderDev) {
  const std::string path = "/dev/vorkel-no-such-printer";
  DevicePrinterPort port(path);
  EXPECT_FALSE(port.IsOpen());
  port.Write("x");
  EXPECT_EQ(port.IoResult(), ENOENT);
  struct stat info {};
  EXPECT_NE(stat(path.c_str(), &info), 0);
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

TEST_F(DevicePrinterPortTest, SlowReaderGetsEveryByte) {
  const std::string path = MakeFifo();
  const int reader = OpenReader(path);
  DevicePrinterPort port(path);
  const std::string block(300 * 1024, 'x');  // several times what the pipe holds
  std::string received;
  std::thread drain([&] {
    while (received.size() < block.size()) {
      received += ReadAvailable(reader);
      usleep(1000);
    }
  });
  port.Write(block);
  drain.join();
  EXPECT_EQ(port.IoResult(), 0);
  EXPECT_EQ(received, block);
}

TEST_F(DevicePrinterPortTest, ReaderThatNeverReadsDoesNotHangTheWrite) {
  const std::string path = MakeFifo();
  OpenReader(path);
  DevicePrinterPort port(path);
  port.Write(std::string(300 * 1024, 'x'));
  EXPECT_EQ(port.IoResult(), ETIMEDOUT);
  // Closed for the next device check, so the rest of a run does not wait at every write.
  EXPECT_FALSE(port.IsOpen());
  port.Write("more");
  EXPECT_EQ(port.IoResult(), ETIMEDOUT);
}

}  // namespace
}  // namespace vorkel::platform

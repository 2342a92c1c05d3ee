#include "companion/port_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_folder.h"

namespace vorkel::platform {
namespace {

// As many ".." as the folder lies deep, so that the path climbs back to "/".
std::string ClimbToRoot(const std::string& folder) {
  std::string climb;
  for (const auto& part : std::filesystem::path(folder).relative_path()) {
    if (!part.empty()) climb += "/..";
  }
  return climb;
}

bool IsFifo(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

TEST(PrepareFifo, CreatesUsesOrRefuses) {
  const TempFolder temp("vorkel_port_fifo_");
  ASSERT_TRUE(temp.Made());
  const std::string& folder = temp.Path();
  ASSERT_EQ(mkfifo((folder + "/old.fifo").c_str(), 0600), 0);
  std::FILE* file = std::fopen((folder + "/plain").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);

  struct Case {
    std::string path;
    const char* refusal;  // a part of the message, or "" when the path is ready
  };
  const Case kCases[] = {
      {folder + "/new.fifo", ""},
      {folder + "/old.fifo", ""},
      {folder + "/plain", "on tavallinen tiedosto eikä FIFO; poista se (rm "},
      {folder, "on olemassa eikä ole FIFO; anna toinen polku"},
      {"/dev/lp0", "/dev on laitetiedostojen kansio; anna FIFO:lle polku muualta"},
      {"/dev/puhe.fifo", "/dev on laitetiedostojen kansio"},
      {folder + ClimbToRoot(folder) + "/dev/puhe.fifo", "/dev on laitetiedostojen kansio"},
      {folder + "/missing/new.fifo", "/missing/new.fifo: kansiota ei ole"},
  };
  for (const Case& c : kCases) {
    const std::string refusal = PrepareFifo(c.path);
    EXPECT_EQ(refusal.empty(), *c.refusal == '\0') << c.path << ": " << refusal;
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.path << ": " << refusal;
  }
  EXPECT_TRUE(IsFifo(folder + "/new.fifo"));
  EXPECT_FALSE(IsFifo(folder + "/plain"));
  EXPECT_FALSE(std::filesystem::exists("/dev/puhe.fifo"));
}

// Every event in order; bytes that follow bytes join them, as reads may split or join writes.
class Transcript : public PortListener {
 public:
  void Take(std::string_view bytes) override {
    std::lock_guard lock(mutex_);
    if (events_.empty() || !events_.back().starts_with("bytes ")) events_.push_back("bytes ");
    events_.back().append(bytes);
    changed_.notify_all();
  }
  void WriterLeft() override { Note("left"); }
  void Quiet() override { Note("quiet"); }

  // Waits until the transcript reads expected; false after some seconds.
  bool WaitFor(const std::vector<std::string>& expected) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return events_ == expected; });
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  void Note(const char* event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

volatile std::sig_atomic_t g_stop = 0;
extern "C" void NoteStop(int) {
  g_stop = 1;
}

// A writer as the program opens the port: without blocking, which fails while there is no reader.
int OpenWriter(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

void Write(int fd, std::string_view bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// ReadPort on a thread of its own, as a companion reads its port, until a stop signal or the end
// of the reading; the stop signals' actions are given back after it.
class ReaderThread {
 public:
  ReaderThread(const std::string& fifo, PortClaim& claim, PortListener& listener) {
    g_stop = 0;
    thread_ = std::thread([this, &fifo, &claim, &listener] {
      const sigset_t wait_mask = BlockStopSignals(NoteStop);
      outcome_ = ReadPort(fifo, claim, listener, 50, g_stop, wait_mask);
    });
  }
  ReaderThread(const ReaderThread&) = delete;
  ReaderThread& operator=(const ReaderThread&) = delete;
  ~ReaderThread() {
    if (thread_.joinable()) Stop();
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal_number, SIG_DFL);
  }
  // The signal is meant for the reader's thread: it is what ends its wait.
  const std::string& Stop() {
    pthread_kill(thread_.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
    thread_.join();
    return outcome_;
  }
  // Waits for the reading to end by itself.
  const std::string& Ended() {
    thread_.join();
    return outcome_;
  }

 private:
  std::thread thread_;
  std::string outcome_ = "running";
};

TEST(ReadPort, TakesWritersThatComeAndGoUntilAStopSignal) {
  const TempFolder temp("vorkel_port_read_");
  ASSERT_TRUE(temp.Made());
  const std::string fifo = temp.PathOf("port.fifo");
  ASSERT_EQ(PrepareFifo(fifo), "");
  Transcript transcript;
  PortClaim claim;
  ASSERT_EQ(claim.Take(fifo), "");
  ReaderThread reader(fifo, claim, transcript);

  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 500; ++tries) {
    fd = OpenWriter(fifo);
    if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(fd, 0) << "the reader never opened the FIFO";
  Write(fd, std::string_view("\x18\x00", 2));
  close(fd);
  EXPECT_TRUE(transcript.WaitFor({std::string("bytes \x18\x00", 8), "left"}));

  // The next writer finds the reader at once, and a silence is told once.
  fd = OpenWriter(fifo);
  ASSERT_GE(fd, 0);
  Write(fd, "ab");
  EXPECT_TRUE(transcript.WaitFor({std::string("bytes \x18\x00", 8), "left", "bytes ab", "quiet"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Write(fd, "c");
  close(fd);
  EXPECT_TRUE(transcript.WaitFor(
      {std::string("bytes \x18\x00", 8), "left", "bytes ab", "quiet", "bytes c", "left"}));

  fd = OpenWriter(fifo);
  ASSERT_GE(fd, 0);
  const std::string outcome = reader.Stop();
  close(fd);
  EXPECT_EQ(outcome, "");
  EXPECT_TRUE(IsFifo(fifo)) << "the FIFO stays for the next reader";
}

TEST(ReadPort, HandsOnWhatIsInTheFifoWhenStopped) {
  const TempFolder temp("vorkel_port_stop_");
  ASSERT_TRUE(temp.Made());
  const std::string fifo = temp.PathOf("port.fifo");
  ASSERT_EQ(PrepareFifo(fifo), "");
  // Open both ways, the FIFO holds bytes before any reader looks.
  const int both = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(both, 0);
  Write(both, "sent before the stop");
  const volatile std::sig_atomic_t stopped = 1;
  sigset_t mask;
  sigemptyset(&mask);
  Transcript transcript;
  PortClaim claim;
  ASSERT_EQ(claim.Take(fifo), "");
  EXPECT_EQ(ReadPort(fifo, claim, transcript, 50, stopped, mask), "");
  EXPECT_EQ(transcript.Events(), std::vector<std::string>{"bytes sent before the stop"});
  close(both);

  PortClaim none;
  EXPECT_EQ(none.Take(temp.PathOf("missing")), temp.PathOf("missing") + ": ei ole olemassa");
}

// A transcript with a bounded queue behind it: each byte it takes uses one of its places.
class BoundedTranscript : public Transcript {
 public:
  std::atomic<std::size_t> room = 0;
  void Take(std::string_view bytes) override {
    room -= bytes.size();
    Transcript::Take(bytes);
  }
  std::size_t Room() override { return room; }
};

TEST(ReadPort, AListenerWithoutRoomIsNotReadAndTheWriterWaits) {
  const TempFolder temp("vorkel_port_room_");
  ASSERT_TRUE(temp.Made());
  const std::string fifo = temp.PathOf("port.fifo");
  ASSERT_EQ(PrepareFifo(fifo), "");
  PortClaim claim;
  ASSERT_EQ(claim.Take(fifo), "");
  BoundedTranscript transcript;
  ReaderThread reader(fifo, claim, transcript);
  const int fd = OpenWriter(fifo);
  ASSERT_GE(fd, 0);
  Write(fd, "abcdef");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(transcript.Events(), std::vector<std::string>{}) << "nothing read, no quiet told";
  transcript.room = 4;
  EXPECT_TRUE(transcript.WaitFor({"bytes abcd"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(transcript.Events(), std::vector<std::string>{"bytes abcd"});
  transcript.room = 4;  // places free up, as a worker frees them; two stay free
  EXPECT_TRUE(transcript.WaitFor({"bytes abcdef", "quiet"}));

  // At the stop, what finds no room is left in the FIFO, and told as lost.
  Write(fd, "ghijk");
  const std::string outcome = reader.Stop();
  close(fd);
  EXPECT_EQ(transcript.Events(), (std::vector<std::string>{"bytes abcdef", "quiet", "bytes gh"}));
  EXPECT_EQ(outcome, fifo + ": FIFO:on jäi 3 tavua lukematta");
}

TEST(ReadPort, AFifoRemovedIsMadeAgainAndOneReplacedEndsTheReading) {
  const TempFolder temp("vorkel_port_watch_");
  ASSERT_TRUE(temp.Made());
  const std::string fifo = temp.PathOf("port.fifo");
  ASSERT_EQ(PrepareFifo(fifo), "");
  PortClaim claim;
  ASSERT_EQ(claim.Take(fifo), "");
  Transcript transcript;
  ReaderThread reader(fifo, claim, transcript);
  int fd = OpenWriter(fifo);  // the claim is a reader already
  ASSERT_GE(fd, 0);
  Write(fd, "first");
  close(fd);
  ASSERT_TRUE(transcript.WaitFor({"bytes first", "left"}));
  ASSERT_EQ(unlink(fifo.c_str()), 0);
  fd = -1;
  for (int tries = 0; fd < 0 && tries < 500; ++tries) {
    if (IsFifo(fifo)) fd = OpenWriter(fifo);
    if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(fd, 0) << "the FIFO was not made again";
  Write(fd, "again");
  close(fd);
  EXPECT_TRUE(transcript.WaitFor({"bytes first", "left", "bytes again", "left"}));
  PortClaim second;
  EXPECT_EQ(second.Take(fifo), "toinen ohjelma lukee jo " + fifo) << "the new FIFO is held";

  ASSERT_EQ(unlink(fifo.c_str()), 0);
  { std::ofstream(fifo) << "a file"; }
  EXPECT_EQ(reader.Ended(), fifo + ": FIFO:n tilalla on nyt jotain muuta; lukeminen päättyy");
}

TEST(PortClaim, OneReaderHoldsTheFifoUntilItLetsGo) {
  const TempFolder temp("vorkel_port_claim_");
  ASSERT_TRUE(temp.Made());
  const std::string fifo = temp.PathOf("port.fifo");
  ASSERT_EQ(PrepareFifo(fifo), "");
  auto first = std::make_unique<PortClaim>();
  EXPECT_EQ(first->Take(fifo), "");
  PortClaim second;
  EXPECT_EQ(second.Take(fifo), "toinen ohjelma lukee jo " + fifo);
  first.reset();
  EXPECT_EQ(second.Take(fifo), "");
}

}  // namespace
}  // namespace vorkel::platform

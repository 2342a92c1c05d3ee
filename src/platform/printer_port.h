#pragma once
// The printer port LPT1: one byte stream shared by the printer and the speech synthesizer. Each
// write hands its bytes over at once or records a non-zero result code, which stays pending until
// IoResult() reads and clears it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/room_waiter.h"

namespace vorkel::platform {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // One write operation; bytes pass unchanged, 00h included.
  virtual void Write(std::string_view bytes) = 0;
  virtual int IoResult() = 0;
  // Tries again to open a port that is not open (a device check calls it first).
  virtual void Reopen() {}
};

// The port on this machine: the path in VORKEL_LPT1, default /dev/lp0. A device, a FIFO with a
// reader, or a regular file the user made; opened write-only, non-blocking and appending. Nothing
// is ever created there: where nothing exists, nothing is attached. A slow reader slows the writes
// to its pace and loses nothing. Its result codes are errno values: the reason it is not open
// (ENOENT, ENXIO for a FIFO without reader), EPIPE, ENOSPC, ETIMEDOUT when the device took no byte
// for the stall bound; after a lost connection the port stays closed until Reopen.
class DevicePrinterPort : public PrinterPort {
 public:
  // The path from the environment.
  static std::string PathFromEnvironment();

  explicit DevicePrinterPort(std::string path, int stall_ms = kStallMs);
  ~DevicePrinterPort() override;
  DevicePrinterPort(const DevicePrinterPort&) = delete;
  DevicePrinterPort& operator=(const DevicePrinterPort&) = delete;

  void Write(std::string_view bytes) override;
  int IoResult() override;
  void Reopen() override;
  bool IsOpen() const { return fd_ >= 0; }
  // Runs while a write waits for the device (a key pauses the run); returns true when the program
  // paused meanwhile, which is no stall.
  void SetWhileWaiting(std::function<bool()> while_waiting) {
    while_waiting_ = std::move(while_waiting);
  }

 private:
  void Open();
  void Close(int error);
  // Records error unless a code is pending; a lost connection is closed for a later reopen.
  void Fail(int error);

  std::string path_;
  int stall_ms_;
  std::function<bool()> while_waiting_;
  int fd_ = -1;
  int open_error_ = 0;  // why the port is not open: the code of every write meanwhile
  int result_ = 0;
};

// A port for tests: keeps every byte written, and refuses writes while told to fail.
class RecordingPrinterPort : public PrinterPort {
 public:
  void Write(std::string_view bytes) override {
    ++writes_;
    if (failing_) {
      if (result_ == 0) result_ = 160;  // device write fault
      return;
    }
    bytes_.append(bytes);
  }
  int IoResult() override {
    const int result = result_;
    result_ = 0;
    return result;
  }
  void SetFailing(bool failing) { failing_ = failing; }
  const std::string& Bytes() const { return bytes_; }
  int Writes() const { return writes_; }
  void ClearBytes() { bytes_.clear(), writes_ = 0; }

 private:
  std::string bytes_;
  int writes_ = 0;
  int result_ = 0;
  bool failing_ = false;
};

}  // namespace vorkel::platform

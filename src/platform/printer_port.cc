// Not built yet.
#include "platform/printer_port.h"
#include <utility>

namespace vorkel::platform {

std::string DevicePrinterPort::PathFromEnvironment() { return "/dev/lp0"; }
DevicePrinterPort::DevicePrinterPort(std::string path) : path_(std::move(path)) {}
DevicePrinterPort::~DevicePrinterPort() {}
void DevicePrinterPort::Write(std::string_view) {}
int DevicePrinterPort::IoResult() { return 0; }
void DevicePrinterPort::Reopen() {}

}  // namespace vorkel::platform

// A serial port of the machine, named by its device path, through termios.
#pragma once

#include <string>

#include "platform/platform.h"

namespace rm {

class LinuxSerial : public Serial {
 public:
  // display: written before each wait that blocks (see FlushBeforeBlocking); may be null.
  explicit LinuxSerial(Display* display = nullptr) : display_(display) {}
  ~LinuxSerial() override { Close(); }
  LinuxSerial(const LinuxSerial&) = delete;
  LinuxSerial& operator=(const LinuxSerial&) = delete;

  SerialResult Open(const std::string& path) override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  SerialResult WriteByte(uint8_t byte, int timeoutMs) override;
  SerialResult WriteBytes(const uint8_t* bytes, int count, int timeoutMs, int& written) override;
  SerialResult ReadByte(uint8_t& byte, int timeoutMs) override;
  void SetModemLines() override;

 private:
  SerialResult Configure();
  void DiscardInput();
  SerialResult Lost(int err);

  Display* display_;
  int fd_ = -1;
  std::string path_;
  bool modemLines_ = true;  // false once the device refused modem control (a pty)
};

// The status an open(2) or ioctl errno stands for.
SerialStatus SerialStatusFromErrno(int err);

}  // namespace rm

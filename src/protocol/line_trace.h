// A trace of everything on the serial line, for bug reports from the field: every byte
// sent and received, one line per frame (the bytes that pass in one direction without a
// break, within one step of the exchange), each with the monotonic time of its first
// byte, the direction and the step it belongs to:
//
//   # rm640 1.0.0: port /dev/ttyUSB0 opened
//         12.345678 identity   PC>radio   1 byte    02
//         12.350012 identity   radio>PC   7 bytes   52 36 34 30 31 00 4E
//
// Lines go out as each frame ends, and the last one when the port is let go. The radio's
// password never reaches the trace: its bytes show as "**", both where the PC sends it to
// open the radio and where it travels inside the general block of a read or a write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/append_file.h"
#include "protocol/radio_link.h"

namespace rm {

class LineTrace : public LinkObserver {
 public:
  ~LineTrace() override { Flush(); }

  // Appends to path; false with the errno when it cannot be opened.
  bool Open(const std::string& path, int* err = nullptr) { return file_.Open(path, err); }

  void Opened(const std::string& path, const SerialResult& result) override;
  void Sent(uint8_t byte, uint64_t us) override { Byte(true, byte, us); }
  void Received(uint8_t byte, uint64_t us) override { Byte(false, byte, us); }
  void Note(const char* what) override;
  void Released() override;

  // Lines that could not be written (the disk full, a FIFO whose reader stalls) are
  // dropped, never waited for: the exchange with the radio keeps its pace. How many:
  size_t Dropped() const { return dropped_; }
  // "N lines of the trace could not be written to PATH" when some were dropped, else "".
  std::string DroppedNote(const std::string& path) const;

  // The line of one frame, as it is written.
  // hidden, when given, marks the bytes shown as "**".
  static std::string FrameLine(const std::string& step, bool sent, uint64_t firstUs, const std::vector<uint8_t>& bytes,
                               const std::vector<bool>* hidden = nullptr);

 private:
  void Byte(bool sent, uint8_t byte, uint64_t us);
  // Whether the byte at index of the frame now being collected is part of the password.
  bool IsPasswordByte(size_t index) const;
  void Flush();
  void Write(const std::string& line);

  AppendFile file_;
  std::string step_ = "-";
  bool sent_ = false;
  uint64_t firstUs_ = 0;
  std::vector<uint8_t> bytes_;
  std::vector<bool> hidden_;
  size_t dropped_ = 0;
  size_t droppedSinceLast_ = 0;  // since the last line that went through
};

}  // namespace rm

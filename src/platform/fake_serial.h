// A serial line for tests and benchmarks on virtual time: what the PC sends goes to a
// peer (a simulated radio, or a script), what the peer sends comes back at the times it
// says. Waits move the fake clock instead of sleeping, so a 4.7 s time-out costs nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "platform/platform.h"

namespace rm {

// The far end of a fake line.
class SerialPeer {
 public:
  virtual ~SerialPeer() = default;
  // The PC handed a byte to its port at time atUs.
  virtual void FromPc(uint8_t byte, uint64_t atUs) = 0;
  // The next byte for the PC, with the time it has arrived; false when none is coming.
  // Called again after Pop, so a peer may produce bytes lazily.
  virtual bool Peek(uint8_t& byte, uint64_t& atUs) = 0;
  virtual void Pop() = 0;
  // The PC opened the port (a fresh exchange may begin).
  virtual void Opened() {}
};

class FakeSerial : public Serial {
 public:
  explicit FakeSerial(FakeClock& clock) : clock_(clock) {}

  SerialResult Open(const std::string& path) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  SerialResult WriteByte(uint8_t byte, int timeoutMs) override;
  SerialResult ReadByte(uint8_t& byte, int timeoutMs) override;
  void SetModemLines() override { ++modemLineCalls; }

  void Attach(SerialPeer* peer) { peer_ = peer; }
  // The display to flush before each wait for a byte, as the real port does.
  void FlushBeforeWaits(Display* display) { display_ = display; }

  // Open fails with this status (Ok: opens).
  SerialResult openResult;
  // From the next byte on, every call fails as an unplugged device does.
  bool gone = false;
  // What happened, for the tests.
  std::string openedPath;
  int opens = 0;
  int modemLineCalls = 0;
  int droppedAtOpen = 0;           // bytes that were waiting when the port was opened
  std::vector<uint64_t> sentAtUs;  // hand-over time of every byte the PC sent
  std::vector<uint8_t> sent;

 private:
  FakeClock& clock_;
  SerialPeer* peer_ = nullptr;
  Display* display_ = nullptr;
  bool open_ = false;
};

}  // namespace rm

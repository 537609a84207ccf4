// The byte layer between the PC and the radio's programming cable: open the port, send
// bytes one at a time with a short pause after each, receive a given number of bytes with
// the per-byte time limit, wait for the next clock tick. Nothing here knows frames.
//
// Every byte that goes out or comes in passes Send or Receive below, and an observer sees
// it there: that is the place for a trace of the line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace rm {

// The PC timer: 1193182 Hz input, 65536 counts per system tick, 2048 per fast tick.
constexpr uint64_t kTimerHz = 1193182;
// One FastTimer period (582.61 Hz): the pause after every byte sent, 1716.4 us.
constexpr uint64_t kFastTimerUs = (2048ull * 1000000ull + kTimerHz - 1) / kTimerHz;
// A byte in either direction is given up once this many ticks passed without one.
constexpr uint16_t kByteTimeoutTicks = 86;

// Ticks of the 18.2 Hz system clock that have passed at monotonic time us.
uint64_t SystemTicksAt(uint64_t us);
// The monotonic time at which tick number n begins.
uint64_t SystemTickStartUs(uint64_t n);

// Results of the byte operations.
constexpr int kLinkOk = 0;
constexpr int kLinkTimeout = 1;      // LinkSend / LinkReceive: a byte did not go through
constexpr int kLinkOpenFailed = -1;  // LinkOpen: the port cannot be used

// Why the port failed, when it was the port and not the radio: shown to the user before
// the retry question.
struct PortProblem {
  SerialStatus status = SerialStatus::Ok;
  int err = 0;
  std::string path;
  bool whileOpening = true;  // false: the device went away during an exchange
};

// Sees every byte on the line, in order, and the frame notes of the protocol.
class LinkObserver {
 public:
  virtual ~LinkObserver() = default;
  virtual void Opened(const std::string& /*path*/, const SerialResult& /*result*/) {}
  virtual void Sent(uint8_t /*byte*/, uint64_t /*us*/) {}
  virtual void Received(uint8_t /*byte*/, uint64_t /*us*/) {}
  virtual void Note(const char* /*what*/) {}
  // The port was let go at the end of an exchange.
  virtual void Released() {}
};

class RadioLink {
 public:
  // portPath gives the device of the port selected now (it is asked at every LinkOpen,
  // so a change in the setup dialog counts from the next exchange). Without a serial
  // service every port counts as missing.
  RadioLink(Serial* serial, Clock& clock, std::function<std::string()> portPath);

  int LinkOpen();
  int LinkSend(const uint8_t* bytes, int count, bool slow);
  int LinkReceive(uint8_t* buffer, int count);
  void LinkWaitTick();
  // Bytes the last LinkReceive stored before it ended.
  int LastReceived() const { return lastReceived_; }
  // Takes every byte that has already arrived, without waiting; how many there were.
  int LinkDrain();
  // Takes whatever comes until no byte has come for quietMs, but waits no longer than
  // limitMs in all; how many bytes it took. quiet, when given, tells whether the line
  // went quiet within the limit.
  int LinkWaitQuiet(int quietMs, int limitMs, bool* quiet = nullptr);
  // End of an exchange: the port is let go, so other programs may have it.
  void Release();

  // Sends one byte (normal pacing); receives one. Shorthands of the above.
  int SendByte(uint8_t byte) { return LinkSend(&byte, 1, false); }
  int ReceiveByte(uint8_t& byte) { return LinkReceive(&byte, 1); }

  // Ticks since the counter was last set to 0 (the start of a call or the last byte).
  uint16_t TimeoutTicks() const;

  // The port problem behind the last failure, once; empty when the radio was to blame.
  std::optional<PortProblem> TakeProblem();

  // Bytes handed to the port together, each group followed by the pause of all of them
  // (1, the default: one byte and one pause at a time). On a serial port the bytes still
  // leave back to back at the line's rate, since the port buffers and the pauses are
  // shorter than a character; what changes is how often the program wakes, which counts
  // when it serves many ports at once.
  void SetHandOverBytes(int bytes) { handOverBytes_ = bytes < 1 ? 1 : bytes; }
  void SetObserver(LinkObserver* observer) { observer_ = observer; }
  void Note(const char* what) {
    if (observer_) observer_->Note(what);
  }
  Clock& clock() { return clock_; }

 private:
  void ResetTicks() { tickBaseUs_ = clock_.MonotonicUs(); }
  bool TimedOut() const { return TimeoutTicks() >= kByteTimeoutTicks; }
  void PortFailed(const SerialResult& r, bool opening);

  Serial* serial_;
  Clock& clock_;
  std::function<std::string()> portPath_;
  LinkObserver* observer_ = nullptr;
  uint64_t tickBaseUs_ = 0;
  int lastReceived_ = 0;
  int handOverBytes_ = 1;
  std::string openPath_;
  std::optional<PortProblem> problem_;
};

}  // namespace rm

#include "protocol/radio_link.h"

#include <algorithm>

namespace rm {

namespace {
// The longest single wait handed to the port: short enough that nothing else is kept
// waiting long, and only ever a fraction of the byte time limit.
constexpr int kPortWaitMs = 55;
// One character at 4800 baud with a start bit, 8 data bits and 2 stop bits.
constexpr uint64_t kLineByteUs = 11ull * 1000000ull / 4800ull;
// How many bytes of a reply at most are let gather before they are taken.
constexpr int kGatherBytes = 16;

// Stands in when the machine has no serial service at all.
class NoSerial : public Serial {
 public:
  SerialResult Open(const std::string&) override { return {SerialStatus::NotFound, 2}; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  SerialResult WriteByte(uint8_t, int) override { return {SerialStatus::Gone, 9}; }
  SerialResult ReadByte(uint8_t&, int) override { return {SerialStatus::Gone, 9}; }
  void SetModemLines() override {}
};

Serial& SerialOrNone(Serial* serial) {
  static NoSerial none;
  return serial ? *serial : none;
}
}  // namespace

uint64_t SystemTicksAt(uint64_t us) {
  return static_cast<uint64_t>(static_cast<unsigned __int128>(us) * kTimerHz / (65536ull * 1000000ull));
}

uint64_t SystemTickStartUs(uint64_t n) {
  const unsigned __int128 num = static_cast<unsigned __int128>(n) * 65536ull * 1000000ull;
  return static_cast<uint64_t>((num + kTimerHz - 1) / kTimerHz);
}

RadioLink::RadioLink(Serial* serial, Clock& clock, std::function<std::string()> portPath)
    : serial_(&SerialOrNone(serial)), clock_(clock), portPath_(std::move(portPath)) {}

uint16_t RadioLink::TimeoutTicks() const {
  const uint64_t elapsed = clock_.MonotonicUs() - tickBaseUs_;
  return static_cast<uint16_t>(elapsed * kTimerHz / (65536ull * 1000000ull));
}

void RadioLink::PortFailed(const SerialResult& r, bool opening) {
  PortProblem p;
  p.status = r.status;
  p.err = r.err;
  p.path = opening ? portPath_() : openPath_;
  p.whileOpening = opening;
  problem_ = p;
}

std::optional<PortProblem> RadioLink::TakeProblem() {
  std::optional<PortProblem> p = problem_;
  problem_.reset();
  return p;
}

int RadioLink::LinkOpen() {
  problem_.reset();
  const std::string path = portPath_();
  // Opening sets the line and drops everything that was waiting: a buffered port can
  // hold a whole garbled reply, and any of it would shift the next one.
  SerialResult r = serial_->Open(path);
  if (observer_) observer_->Opened(path, r);
  if (!r.ok()) {
    PortFailed(r, true);
    return kLinkOpenFailed;
  }
  openPath_ = path;
  return kLinkOk;
}

void RadioLink::Release() {
  serial_->Close();
  if (observer_) observer_->Released();
}

int RadioLink::LinkSend(const uint8_t* bytes, int count, bool slow) {
  ResetTicks();
  int i = 0;
  while (i < count) {
    // A slow byte has its own wait after it, so it always goes alone.
    const int group = slow ? 1 : std::min(handOverBytes_, count - i);
    const uint64_t handedAt = clock_.MonotonicUs();
    int taken = 0;
    const SerialResult r = serial_->WriteBytes(bytes + i, group, kPortWaitMs, taken);
    serial_->SetModemLines();
    // One FastTimer period from the hand-over for every byte taken (one when none was),
    // slept, not spun. The port buffers, so the bytes still follow each other on the line
    // nearly back to back.
    clock_.SleepUntilUs(handedAt + static_cast<uint64_t>(taken > 0 ? taken : 1) * kFastTimerUs);
    for (int k = 0; k < taken; ++k) {
      if (observer_) observer_->Sent(bytes[i], handedAt);
      ResetTicks();
      ++i;
      if (slow) {
        LinkWaitTick();
        LinkWaitTick();
      }
    }
    if (r.status == SerialStatus::Timeout) {
      if (TimedOut()) return kLinkTimeout;
      continue;
    }
    if (!r.ok()) {
      PortFailed(r, false);
      return kLinkTimeout;
    }
  }
  return kLinkOk;
}

int RadioLink::LinkReceive(uint8_t* buffer, int count) {
  ResetTicks();
  int i = 0;
  lastReceived_ = 0;
  bool lookFirst = false;  // whether the next byte may be there already
  while (i < count) {
    // Wait no longer than the time left before the limit, so that it is kept exactly.
    const uint64_t limitUs = tickBaseUs_ + SystemTickStartUs(kByteTimeoutTicks);
    const uint64_t now = clock_.MonotonicUs();
    const int leftMs = limitUs > now ? static_cast<int>((limitUs - now + 999) / 1000) : 1;
    SerialResult r = serial_->ReadByte(buffer[i], lookFirst ? 0 : std::min(leftMs, kPortWaitMs));
    if (r.status == SerialStatus::Timeout && lookFirst) {
      // The rest of a block comes at the line's pace: let a few bytes gather in the port
      // instead of waking for each one (with several radios served at once, those
      // wake-ups are most of the program's work).
      lookFirst = false;
      clock_.SleepUntilUs(now + static_cast<uint64_t>(std::min(count - i, kGatherBytes)) * kLineByteUs);
      continue;
    }
    if (r.status == SerialStatus::Timeout) {
      if (TimedOut()) return kLinkTimeout;
      continue;
    }
    if (!r.ok()) {
      PortFailed(r, false);
      return kLinkTimeout;
    }
    if (observer_) observer_->Received(buffer[i], clock_.MonotonicUs());
    ResetTicks();
    lastReceived_ = ++i;
    lookFirst = count - i >= 2;
  }
  return kLinkOk;
}

int RadioLink::LinkDrain() {
  int taken = 0;
  uint8_t byte = 0;
  for (;;) {
    const SerialResult r = serial_->ReadByte(byte, 0);
    if (!r.ok()) {
      if (r.status != SerialStatus::Timeout) PortFailed(r, false);
      return taken;
    }
    if (observer_) observer_->Received(byte, clock_.MonotonicUs());
    ++taken;
  }
}

int RadioLink::LinkWaitQuiet(int quietMs, int limitMs, bool* quiet) {
  const uint64_t startUs = clock_.MonotonicUs();
  const uint64_t limitUs = startUs + static_cast<uint64_t>(limitMs) * 1000u;
  uint64_t lastUs = startUs;
  int taken = 0;
  if (quiet) *quiet = false;
  for (;;) {
    const uint64_t now = clock_.MonotonicUs();
    const uint64_t quietUs = lastUs + static_cast<uint64_t>(quietMs) * 1000u;
    if (now >= quietUs) {
      if (quiet) *quiet = true;
      return taken;
    }
    if (now >= limitUs) return taken;
    const uint64_t untilUs = std::min(quietUs, limitUs);
    uint8_t byte = 0;
    const SerialResult r = serial_->ReadByte(byte, static_cast<int>((untilUs - now + 999) / 1000));
    if (r.status == SerialStatus::Timeout) continue;
    if (!r.ok()) {
      PortFailed(r, false);
      return taken;
    }
    if (observer_) observer_->Received(byte, clock_.MonotonicUs());
    ++taken;
    lastUs = clock_.MonotonicUs();
  }
}

void RadioLink::LinkWaitTick() {
  const uint64_t tick = SystemTicksAt(clock_.MonotonicUs());
  clock_.SleepUntilUs(SystemTickStartUs(tick + 1));
}

}  // namespace rm

/*
 * Carries bytes between the program and an attached peer on the fake clock: a write stamps the
 * byte and hands it over at once, a read moves the clock to the byte's arrival or to the time-out.
 */
#include "platform/fake_serial.h"

namespace rm {

SerialResult FakeSerial::Open(const std::string& path) {
  if (!openResult.ok()) return openResult;
  if (gone) return {SerialStatus::NotFound, 2};
  open_ = true;
  openedPath = path;
  ++opens;
  if (peer_) {
    uint8_t b;
    uint64_t at;
    const uint64_t now = clock_.MonotonicUs();
    while (peer_->Peek(b, at) && at <= now) {
      peer_->Pop();
      ++droppedAtOpen;
    }
    peer_->Opened();
  }
  SetModemLines();
  return {};
}

SerialResult FakeSerial::WriteByte(uint8_t byte, int /*timeoutMs*/) {
  if (!open_ || gone) {
    open_ = false;
    return {SerialStatus::Gone, 5};
  }
  const uint64_t now = clock_.MonotonicUs();
  sentAtUs.push_back(now);
  sent.push_back(byte);
  if (peer_) peer_->FromPc(byte, now);
  return {};
}

SerialResult FakeSerial::ReadByte(uint8_t& byte, int timeoutMs) {
  if (!open_ || gone) {
    open_ = false;
    return {SerialStatus::Gone, 5};
  }
  const uint64_t now = clock_.MonotonicUs();
  const uint64_t limit = now + static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs) * 1000u;
  uint64_t at = 0;
  const bool ready = peer_ && peer_->Peek(byte, at);
  if (!ready || at > now) FlushBeforeBlocking(display_);
  // Read at 1000 us with a 1 ms time-out, the limit is 2000: a byte due at 1500 moves the clock by
  // 500, one due at 2500 stays with the peer.
  if (ready && at <= limit) {
    if (at > now) clock_.AdvanceUs(at - now);
    peer_->Pop();
    return {};
  }
  clock_.AdvanceUs(limit - now);
  return {SerialStatus::Timeout, 0};
}

}  // namespace rm

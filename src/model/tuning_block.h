// The test channels in the TuningBlock (offsets 0x80-0xBB). Offsets 0x00-0x7F hold the
// radio's tuning values, which only test mode reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/frequency_code.h"

namespace rm {

constexpr size_t kTuningBlockSize = 256;
constexpr size_t kTestChannelsOffset = 0x80;
constexpr size_t kTestChannelSize = 6;
constexpr int kTestChannelCount = 10;

using TuningBytes = std::span<uint8_t, kTuningBlockSize>;

// The 6-byte record of test channel c = 0..9 (shown as c + 1): receive word, transmit
// word, flags word (bit 7 rx step flag, bit 6 tx step flag).
std::span<uint8_t, kTestChannelSize> TestChannelBytes(TuningBytes tuning, int c);

class TestChannel {
 public:
  explicit TestChannel(std::span<uint8_t, kTestChannelSize> bytes) : b_(bytes) {}
  std::span<uint8_t, kTestChannelSize> Bytes() const { return b_; }

  bool Blank() const;  // receive channel is 0x7FFF
  // Both words 0xFFFF, as the test frequency screen clears a channel.
  void Clear();
  FrequencyCode Receive() const;
  FrequencyCode Transmit() const;
  uint16_t ReceiveWord() const;
  uint16_t TransmitWord() const;

 private:
  std::span<uint8_t, kTestChannelSize> b_;
};

}  // namespace rm

#include "model/tuning_block.h"

#include "model/byte_fields.h"

namespace rm {

std::span<uint8_t, kTestChannelSize> TestChannelBytes(TuningBytes tuning, int c) {
  return std::span<uint8_t, kTestChannelSize>(
      tuning.data() + kTestChannelsOffset + kTestChannelSize * static_cast<size_t>(c),
      kTestChannelSize);
}

bool TestChannel::Blank() const { return Receive().channel == kBlankChannel; }

void TestChannel::Clear() {
  WriteWord(b_.data(), 0xFFFF);
  WriteWord(b_.data() + 2, 0xFFFF);
}

FrequencyCode TestChannel::Receive() const {
  return ReadFrequency(RecordKind::TestChannel, b_, FrequencyWhich::Receive);
}

FrequencyCode TestChannel::Transmit() const {
  return ReadFrequency(RecordKind::TestChannel, b_, FrequencyWhich::Transmit);
}

uint16_t TestChannel::ReceiveWord() const { return ReadWord(b_.data()); }
uint16_t TestChannel::TransmitWord() const { return ReadWord(b_.data() + 2); }

}  // namespace rm

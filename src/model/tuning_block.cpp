/*
 * Finds the test channel records inside the tuning block and reads or blanks them in place,
 * decoding frequencies through ReadFrequency and fetching raw words through GetField.
 */
#include "model/tuning_block.h"

#include "model/block_layouts.h"

namespace rm {

std::span<uint8_t, kTestChannelSize> TestChannelBytes(TuningBytes tuning, int c) {
  // c must be 0..9: channel 9 starts at 0x80 + 54 = 0xB6 and ends at 0xBB.
  return std::span<uint8_t, kTestChannelSize>(
      tuning.data() + kTestChannelsOffset + kTestChannelSize * static_cast<size_t>(c), kTestChannelSize);
}

bool TestChannel::Blank() const { return Receive().channel == kBlankChannel; }

void TestChannel::Clear() {
  // The flags word is not written.
  SetField(b_, layout::kTestReceiveWord, 0xFFFF);
  SetField(b_, layout::kTestTransmitWord, 0xFFFF);
}

FrequencyCode TestChannel::Receive() const {
  return ReadFrequency(RecordKind::TestChannel, b_, FrequencyWhich::Receive);
}

FrequencyCode TestChannel::Transmit() const {
  return ReadFrequency(RecordKind::TestChannel, b_, FrequencyWhich::Transmit);
}

uint16_t TestChannel::ReceiveWord() const { return static_cast<uint16_t>(GetField(b_, layout::kTestReceiveWord)); }
uint16_t TestChannel::TransmitWord() const { return static_cast<uint16_t>(GetField(b_, layout::kTestTransmitWord)); }

}  // namespace rm

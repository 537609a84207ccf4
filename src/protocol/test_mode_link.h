// The exchanges of the radio's test mode, without screens: enter and leave, the
// transmitter, the test channel and signalling, the tuning read and the adjustments.
// Each returns 0 when it went through and 1 on a link failure (a time-out or a wrong
// acknowledgement); the screens decide what a failure means.
#pragma once

#include <array>
#include <cstdint>

#include "model/radio_model.h"
#include "protocol/radio_link.h"

namespace rm {

constexpr int kTuningItemCount = 11;
constexpr int kDeviationItem = 4;
constexpr int kBatteryItem = 10;
constexpr int kSquelchItem = 0;
constexpr int kDeviationPointCount = 4;
constexpr int kTestSignallingCount = 11;
constexpr int kTuningReadSize = 16;

constexpr size_t kCurrentChannelOffset = 0x12;  // TuningBlock
constexpr size_t kCurrentSignallingOffset = 0x13;

// TuningBlock offset and command byte of an item (for item 4, of a deviation point).
struct TuningValue {
  uint8_t offset;
  uint8_t command;
};
TuningValue TuningValueOf(int item, int point);
// The 16 TuningBlock offsets of the tuning read, in the order the radio sends them.
extern const std::array<uint8_t, kTuningReadSize> kTuningReadOffsets;

// What the radio said about a test channel.
struct ChannelReport {
  uint16_t receive = 0xFFFF;
  uint16_t transmit = 0xFFFF;
  bool blank = false;  // answered 0x15 with a code of 0xFFFF
};

class TestModeLink {
 public:
  TestModeLink(RadioLink& link, RadioModel& model) : link_(link), model_(model) {}

  int Enter();  // LinkOpen, then 0x22 0x0D
  int Leave();  // 0x22 0x0E
  int Transmit(bool on);
  // Sends 0x06 after the identity; the radio must answer 0x06.
  int AcknowledgeIdentity();
  // 0x05: the 16 bytes into the TuningBlock, then 0x06 answered with 0x06.
  int ReadTuning();
  int ReportChannel(int channel, ChannelReport& report);
  int SelectSignalling(int signalling);
  // Item command with a parameter (begin, up, down, store). The battery item's reply is
  // its reading, not an acknowledgement; reading (when given) gets reply + 1.
  int ItemCommand(int item, int point, uint8_t param, int* reading = nullptr);
  // After storing a maximum deviation point.
  int DeviationStored();
  // 0x1E 0x0A, then 0x06 answered with 0x06; reading := reply + 1.
  int PollBattery(int& reading);
  // 0x15 to the radio, as after a mismatch it was told about.
  void Refuse();

  RadioLink& link() { return link_; }

 private:
  RadioLink& link_;
  RadioModel& model_;
};

// The current test channel and signalling the data hold, with a value the tables do not
// have (a radio reporting 0xFF, say) taken as 0.
int CurrentTestChannel(RadioModel& model);
int CurrentTestSignalling(RadioModel& model);

}  // namespace rm

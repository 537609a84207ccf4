#include "protocol/test_mode_link.h"

#include "protocol/test_command.h"

namespace rm {

namespace {

constexpr TuningValue kItems[kTuningItemCount] = {
    {0x00, 0x16}, {0x02, 0x12}, {0x04, 0x13}, {0x06, 0x14}, {0x08, 0x17}, {0x0A, 0x18},
    {0x0E, 0x19}, {0x0F, 0x1A}, {0x2A, 0x1B}, {0x0C, 0x1D}, {0xF0, 0x1E},
};
constexpr TuningValue kDeviationPoints[kDeviationPointCount] = {{0x08, 0x17}, {0x22, 0x24}, {0x24, 0x25}, {0x26, 0x26}};

}  // namespace

const std::array<uint8_t, kTuningReadSize> kTuningReadOffsets = {0x00, 0x02, 0x04, 0x06, 0x08, 0x22, 0x24, 0x26,
                                                                 0x0A, 0x0C, 0x0E, 0x0F, 0x2A, 0xF0, 0x12, 0x13};

TuningValue TuningValueOf(int item, int point) {
  if (item == kDeviationItem && point >= 0 && point < kDeviationPointCount) return kDeviationPoints[point];
  if (item < 0 || item >= kTuningItemCount) return kItems[0];
  return kItems[item];
}

int CurrentTestChannel(RadioModel& model) {
  const uint8_t c = model.tuningBlock[kCurrentChannelOffset];
  return c < kTestChannelCount ? c : 0;
}

int CurrentTestSignalling(RadioModel& model) {
  const uint8_t s = model.tuningBlock[kCurrentSignallingOffset];
  return s < kTestSignallingCount ? s : 0;
}

int TestModeLink::Enter() {
  link_.Note("test mode enter");
  if (link_.LinkOpen() != kLinkOk) return 1;
  return TestCommand(link_, kCmdTestMode, kParamOn);
}

int TestModeLink::Leave() {
  link_.Note("test mode leave");
  return TestCommand(link_, kCmdTestMode, kParamOff);
}

int TestModeLink::Transmit(bool on) { return TestCommand(link_, kCmdTransmit, on ? kParamOn : kParamOff); }

int TestModeLink::AcknowledgeIdentity() {
  uint8_t answer = 0;
  if (link_.SendByte(kAck) != kLinkOk || link_.ReceiveByte(answer) != kLinkOk) return 1;
  return answer == kAck ? 0 : 1;
}

int TestModeLink::ReadTuning() {
  link_.Note("tuning read");
  uint8_t values[kTuningReadSize];
  uint8_t answer = 0;
  if (link_.SendByte(kCmdTuningRead) != kLinkOk || link_.LinkReceive(values, kTuningReadSize) != kLinkOk) return 1;
  if (link_.SendByte(kAck) != kLinkOk || link_.ReceiveByte(answer) != kLinkOk || answer != kAck) return 1;
  for (int i = 0; i < kTuningReadSize; ++i) model_.tuningBlock[kTuningReadOffsets[i]] = values[i];
  return 0;
}

int TestModeLink::ReportChannel(int channel, ChannelReport& report) {
  uint8_t codes[4] = {};
  uint8_t answer = 0;
  if (SendTestCommand(link_, kCmdChannel, static_cast<uint8_t>(channel), codes, 4) != 0) return 1;
  if (link_.SendByte(kAck) != kLinkOk || link_.ReceiveByte(answer) != kLinkOk) return 1;
  if (answer != kAck && answer != kNak) return 1;
  report.receive = static_cast<uint16_t>(codes[0] << 8 | codes[1]);
  report.transmit = static_cast<uint16_t>(codes[2] << 8 | codes[3]);
  report.blank = answer == kNak && (report.receive == 0xFFFF || report.transmit == 0xFFFF);
  return 0;
}

int TestModeLink::SelectSignalling(int signalling) {
  return TestCommand(link_, kCmdSignalling, static_cast<uint8_t>(signalling));
}

int TestModeLink::ItemCommand(int item, int point, uint8_t param, int* reading) {
  const TuningValue v = TuningValueOf(item, point);
  if (item != kBatteryItem) return TestCommand(link_, v.command, param);
  uint8_t reply = 0;
  if (SendTestCommand(link_, v.command, param, &reply, 1) != 0) return 1;
  if (reading) *reading = reply + 1;
  return 0;
}

int TestModeLink::DeviationStored() { return TestCommand(link_, kCmdDeviationStored, kParamOn); }

int TestModeLink::PollBattery(int& reading) {
  uint8_t reply = 0;
  uint8_t answer = 0;
  if (SendTestCommand(link_, kCmdBattery, kParamUp, &reply, 1) != 0) return 1;
  if (link_.SendByte(kAck) != kLinkOk || link_.ReceiveByte(answer) != kLinkOk || answer != kAck) return 1;
  reading = reply + 1;
  return 0;
}

void TestModeLink::Refuse() { link_.SendByte(kNak); }

}  // namespace rm

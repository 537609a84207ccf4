// The two-byte commands of the radio's test mode: a command byte sent with slow pacing,
// a parameter byte, and the reply.
#pragma once

#include <cstdint>

#include "protocol/radio_link.h"

namespace rm {

constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;

constexpr uint8_t kCmdTestMode = 0x22;
constexpr uint8_t kCmdTransmit = 0x08;
constexpr uint8_t kCmdChannel = 0x10;
constexpr uint8_t kCmdSignalling = 0x11;
constexpr uint8_t kCmdDeviationStored = 0x27;
constexpr uint8_t kCmdBattery = 0x1E;
constexpr uint8_t kCmdTuningRead = 0x05;

constexpr uint8_t kParamOn = 0x0D;   // enter, transmitter on, begin adjusting
constexpr uint8_t kParamOff = 0x0E;  // leave, transmitter off, store
constexpr uint8_t kParamUp = 0x0A;
constexpr uint8_t kParamDown = 0x0B;

// Sends command and parameter and receives replyLength bytes into reply. 0 when all went
// through; 1 on a link failure. The reply is not judged here.
int SendTestCommand(RadioLink& link, uint8_t command, uint8_t param, uint8_t* reply, int replyLength);
// The same with a one-byte reply that must be 0x06: 0 accepted, 1 failure.
int TestCommand(RadioLink& link, uint8_t command, uint8_t param);

}  // namespace rm

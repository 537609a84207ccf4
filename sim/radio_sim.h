// A simulated radio at the far end of the programming cable: its memory image, identity,
// password, block read and write, test mode with its tuning values, and faults that can
// be switched on. It runs behind the fake serial line in tests (virtual time) and behind
// a pseudo-terminal in rm640-radiosim (real time).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/radio_model.h"
#include "platform/fake_serial.h"

namespace rm::sim {

// One character at 4800 baud with a start bit, 8 data bits and 2 stop bits.
constexpr uint64_t kLineByteUs = 11ull * 1000000ull / 4800ull;  // 2291 us

struct Faults {
  bool silent = false;          // answers nothing at all
  int replyDelayMs = 0;         // every reply byte comes this much later
  int stopAfterBlocks = -1;     // serves this many block frames after an identity, then falls silent
  bool hangUp = false;          // with stopAfterBlocks: the line goes away instead (pty only)
  int wrongHeaderAtBlock = -1;  // this block frame is answered wrongly (read: header, write: 0x15)
  int missingAckAtBlock = -1;   // read block: the closing 0x06 does not come
  int garbleWriteAtBlock = -1;  // this write frame is stored with its first byte inverted, and acknowledged
  bool refusePassword = false;  // every password is refused
  int strayAtBlock = -1;        // one extra byte on the line: in the middle of this read
                                // block's reply, or while this write frame still arrives
  uint8_t strayByte = 0x06;
  int noisePercent = 0;  // chance per reply byte that it is replaced by a random one
  int junkPercent = 0;   // chance per reply that a random byte comes in front of it
  uint32_t seed = 1;
  bool blankChannels = false;    // every test channel reports blank
  uint8_t reportChannel = 0xFF;  // not 0xFF: the tuning read reports this current channel
  uint8_t reportSignalling = 0xFF;
};

// Item command bytes of the tuning values and the TuningBlock byte each adjusts.
struct TuningItem {
  uint8_t command;
  uint8_t offset;
};
extern const TuningItem kTuningItems[14];
// The 16 TuningBlock offsets of the tuning read, in the order they are sent.
extern const uint8_t kTuningReadOrder[16];

class RadioSim : public SerialPeer {
 public:
  RadioSim();

  // The radio's memory, radio address 0xEC00 + offset.
  RadioImage memory{};
  // Bytes 0-3 of the identity reply; empty: GeneralBlock 0x00-0x03 of the memory.
  std::string modelCode;
  // Set the band: GeneralBlock 0x04 (band character) and 0x06 (band index).
  void SetBand(uint8_t bandChar);
  // The radio's password (GeneralBlock 0x36-0x3F, unused positions 0xFF); empty: none.
  void SetPassword(const std::string& password);
  // Replies paced at the line rate, and bytes from the PC taken at that rate too.
  bool paced = false;
  Faults faults;
  int battery = 180;  // 1-256, reported by the battery item

  // What the radio went through, for the tests.
  bool inTestMode = false;
  bool transmitting = false;
  int blocksServed = 0;                      // block frames since the last identity request
  std::vector<uint16_t> writtenAddresses;    // radio address of every write frame taken
  std::vector<std::vector<uint8_t>> frames;  // every frame the PC sent, whole
  uint8_t live[256] = {};                    // value being adjusted, per TuningBlock offset
  bool hungUp = false;                       // the hang-up fault went off

  // SerialPeer
  void FromPc(uint8_t byte, uint64_t atUs) override;
  bool Peek(uint8_t& byte, uint64_t& atUs) override;
  void Pop() override;
  void Opened() override;

  // Time of the last byte still to go, 0 when nothing is queued.
  bool HasOutput() const { return !out_.empty(); }

 private:
  struct Out {
    uint8_t byte;
    uint64_t atUs;
  };
  void Frame(uint64_t atUs);
  void Reply(const std::vector<uint8_t>& bytes, uint64_t atUs);
  void Stray(uint64_t atUs);
  int FrameLength() const;
  uint32_t Random();
  uint8_t& Tuning(uint8_t offset) { return memory[kTuningImageOffset + offset]; }
  bool HasPassword() const;
  void TestCommand(uint8_t command, uint8_t param, uint64_t atUs);

  std::vector<uint8_t> pending_;
  uint64_t lastInUs_ = 0;
  uint64_t lastOutUs_ = 0;
  uint64_t pendingSinceUs_ = 0;
  std::deque<Out> out_;
  uint8_t nextAck_ = 0x06;
  bool unlocked_ = false;
  bool stopped_ = false;
  uint32_t rng_ = 1;
};

}  // namespace rm::sim

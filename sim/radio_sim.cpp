/*
 * Plays the radio's side of the programming protocol. FromPc gathers bytes until FrameLength says
 * the frame is whole, Frame acts on it, and Reply or Stray queue timed bytes that the line
 * collects with Peek and Pop. Block reads are refused until an identity request finds no password
 * or a password frame matches, and test commands other than 0x22 go unanswered outside test mode.
 * nextAck_ carries state between frames: it holds the answer to the PC's next acknowledgement.
 * Faults are applied at the step they spoil, and block faults go by the count since the last
 * identity request.
 */
#include "sim/radio_sim.h"

#include <algorithm>
#include <cstring>

namespace rm::sim {

// Commands and offsets are separate numbers: command 0x12 adjusts offset 0x02, while offset 0x12
// holds the current test channel.
const TuningItem kTuningItems[14] = {
    {0x16, 0x00}, {0x12, 0x02}, {0x13, 0x04}, {0x14, 0x06}, {0x17, 0x08}, {0x24, 0x22}, {0x25, 0x24},
    {0x26, 0x26}, {0x18, 0x0A}, {0x19, 0x0E}, {0x1A, 0x0F}, {0x1B, 0x2A}, {0x1D, 0x0C}, {0x1E, 0xF0},
};

// The order is what goes on the line. Frame relies on positions 14 and 15 being offsets 0x12 and
// 0x13 when it applies the report faults.
const uint8_t kTuningReadOrder[16] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x22, 0x24, 0x26,
                                      0x0A, 0x0C, 0x0E, 0x0F, 0x2A, 0xF0, 0x12, 0x13};

namespace {
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;
// A frame whose bytes stop coming for this long is given up, as a radio would.
constexpr uint64_t kFrameGapUs = 1000000;

// Null for an unknown command, which TestCommand then leaves unanswered.
const TuningItem* ItemFor(uint8_t command) {
  for (const TuningItem& item : kTuningItems)
    if (item.command == command) return &item;
  return nullptr;
}
}  // namespace

RadioSim::RadioSim() {
  RadioModel model;
  model.NewModel(true);
  model.BlocksToImage();
  memory = model.image;
  // Tuning values a factory might have left: something other than the 0xFF of New.
  for (const uint8_t offset : kTuningReadOrder) Tuning(offset) = 0x7F;
  // These three must follow the loop, which has just set the same offsets to 0x7F.
  Tuning(0xF0) = 0x60;
  Tuning(0x12) = 0;
  Tuning(0x13) = 0;
}

void RadioSim::SetBand(uint8_t bandChar) {
  memory[kGeneralImageOffset + 0x04] = bandChar;
  const char* bands = "1234S";
  const char* at = std::strchr(bands, bandChar);
  // The index is the position in the string: '3' gives 2 and 'S' gives 4. strchr also finds the
  // closing NUL, so a zero band is excluded, or it would give 5. An unknown band leaves the index
  // as it was.
  if (at && bandChar) memory[kGeneralImageOffset + 0x06] = static_cast<uint8_t>(at - bands);
}

// Characters beyond kPasswordSize are dropped. The 0xFF padding is part of the stored password, so
// the PC has to send it too, and an empty string makes HasPassword false.
void RadioSim::SetPassword(const std::string& password) {
  for (size_t i = 0; i < kPasswordSize; ++i)
    memory[kGeneralImageOffset + 0x36 + i] = i < password.size() ? static_cast<uint8_t>(password[i]) : 0xFF;
}

bool RadioSim::HasPassword() const {
  for (size_t i = 0; i < kPasswordSize; ++i)
    if (memory[kGeneralImageOffset + 0x36 + i] != 0xFF) return true;
  return false;
}

uint32_t RadioSim::Random() {
  // xorshift32: the same faults for the same seed.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return rng_;
}

void RadioSim::Opened() {
  pending_.clear();
  // Zero is replaced because xorshift would stay at zero for good. Queued output, lock state and
  // test mode survive a reopening.
  rng_ = faults.seed ? faults.seed : 1;
}

bool RadioSim::Peek(uint8_t& byte, uint64_t& atUs) {
  if (out_.empty()) return false;
  byte = out_.front().byte;
  atUs = out_.front().atUs;
  return true;
}

void RadioSim::Pop() {
  if (!out_.empty()) out_.pop_front();
}

void RadioSim::Reply(const std::vector<uint8_t>& bytes, uint64_t atUs) {
  if (faults.silent || stopped_) return;
  const uint64_t step = paced ? kLineByteUs : 0;
  const uint64_t delay = static_cast<uint64_t>(faults.replyDelayMs) * 1000u;
  // Starting from the later of the two times keeps replies in order without overlap. Paced and
  // idle, a reply at 10000 us puts its first bytes at 12291 and 14582; replyDelayMs is added to
  // each byte, not once per reply.
  uint64_t t = atUs > lastOutUs_ ? atUs : lastOutUs_;
  auto push = [&](uint8_t b) {
    t += step + delay;
    out_.push_back({b, t});
  };
  if (faults.junkPercent > 0 && static_cast<int>(Random() % 100) < faults.junkPercent)
    push(static_cast<uint8_t>(Random()));
  for (uint8_t b : bytes) {
    if (faults.noisePercent > 0 && static_cast<int>(Random() % 100) < faults.noisePercent)
      b = static_cast<uint8_t>(Random());
    push(b);
  }
  lastOutUs_ = t;
}

// Bypasses the delay, junk and noise faults, but still moves lastOutUs_, so a following Reply
// queues behind the stray byte.
void RadioSim::Stray(uint64_t atUs) {
  if (faults.silent || stopped_) return;
  const uint64_t t = (atUs > lastOutUs_ ? atUs : lastOutUs_) + (paced ? kLineByteUs : 0);
  out_.push_back({faults.strayByte, t});
  lastOutUs_ = t;
}

int RadioSim::FrameLength() const {
  if (pending_.empty()) return 1;
  switch (pending_[0]) {
    case 0x02:
    case 0x05:
    case kAck:
    case kNak:
      return 1;
    case 0x04:
      return 1 + static_cast<int>(kPasswordSize);
    case 'R':
      return 4;
    case 'W':
      // The data length is the fourth byte, so until it is in, the header's 4 is the target. A
      // length byte of 0x10 then raises it to 20.
      return pending_.size() < 4 ? 4 : 4 + pending_[3];
    default:
      return 2;  // test-mode commands: command byte and parameter
  }
}

void RadioSim::FromPc(uint8_t byte, uint64_t atUs) {
  // On the line a byte arrives one character time after it was handed over, and no
  // sooner than one character time after the one before.
  uint64_t arrival = atUs;
  // Two bytes both handed over at 0 arrive at 2291 and 4582.
  if (paced) arrival = (atUs > lastInUs_ ? atUs : lastInUs_) + kLineByteUs;
  // pendingSinceUs_ is renewed with each byte, so this limits the pause between bytes and not the
  // duration of the frame.
  if (!pending_.empty() && arrival - pendingSinceUs_ > kFrameGapUs) pending_.clear();
  if (pending_.empty()) pendingSinceUs_ = arrival;
  lastInUs_ = arrival;
  // Frame has not counted this block yet, so blocksServed equals the index it will get.
  if (pending_.empty() && byte == 'W' && blocksServed == faults.strayAtBlock) Stray(arrival);
  pending_.push_back(byte);
  pendingSinceUs_ = arrival;
  if (static_cast<int>(pending_.size()) >= FrameLength()) {
    frames.push_back(pending_);
    Frame(arrival);
    pending_.clear();
  }
}

void RadioSim::Frame(uint64_t at) {
  const std::vector<uint8_t> f = pending_;
  const uint8_t first = f[0];
  if (first == 0x02) {
    blocksServed = 0;
    // Must come before the Reply below, which drops everything while stopped_ is set.
    stopped_ = false;
    unlocked_ = !HasPassword();
    std::vector<uint8_t> id(7);
    for (int i = 0; i < 6; ++i) id[i] = memory[kGeneralImageOffset + i];
    // modelCode overrides up to four bytes; a shorter one leaves the rest from memory.
    for (size_t i = 0; i < 4 && i < modelCode.size(); ++i) id[i] = static_cast<uint8_t>(modelCode[i]);
    id[6] = HasPassword() ? 'Y' : 'N';
    Reply(id, at);
    return;
  }
  if (first == kAck || first == kNak) {
    // A kNak left by a refused channel is given once, then the answer is kAck again.
    Reply({nextAck_}, at);
    nextAck_ = kAck;
    return;
  }
  if (first == 0x04) {
    bool match = !faults.refusePassword;
    for (size_t i = 0; i < kPasswordSize; ++i)
      if (f[1 + i] != memory[kGeneralImageOffset + 0x36 + i]) match = false;
    // A wrong password does not lock a radio that is already unlocked; the next identity request
    // does that if a password is set.
    if (match) unlocked_ = true;
    Reply({match ? kAck : kNak}, at);
    return;
  }
  if (first == 0x05) {
    if (!inTestMode) return;
    std::vector<uint8_t> values;
    for (uint8_t offset : kTuningReadOrder) values.push_back(Tuning(offset));
    if (faults.reportChannel != 0xFF) values[14] = faults.reportChannel;
    if (faults.reportSignalling != 0xFF) values[15] = faults.reportSignalling;
    Reply(values, at);
    return;
  }
  if (first == 'R' || first == 'W') {
    // Counts from 0 and includes refused frames. With stopAfterBlocks at 2, blocks 0 and 1 are
    // served and the third gets silence until the next identity request.
    const int k = blocksServed++;
    if (faults.stopAfterBlocks >= 0 && k >= faults.stopAfterBlocks) {
      stopped_ = true;
      if (faults.hangUp) hungUp = true;
      return;
    }
    const uint16_t address = static_cast<uint16_t>(f[1] << 8 | f[2]);
    const int length = f[3];
    // The address is sent high byte first: 0xEC 0x80 gives offset 0x80. Signed, because a lower
    // address gives a negative offset, which inRange rejects.
    const int offset = address - kImageRadioAddress;
    const bool inRange =
        address >= kImageRadioAddress && length <= 0x80 && offset + length <= static_cast<int>(kImageSize);
    if (first == 'R') {
      if (!inRange || !unlocked_) {
        Reply({kNak}, at);
        return;
      }
      // Sized once and filled in place: growing a four-byte vector here trips a false
      // array-bounds warning of GCC 12 in sanitizer builds.
      std::vector<uint8_t> reply(4 + static_cast<size_t>(length));
      reply[0] = k == faults.wrongHeaderAtBlock ? 'X' : 'W';
      reply[1] = f[1];
      reply[2] = f[2];
      reply[3] = f[3];
      std::copy(memory.begin() + offset, memory.begin() + offset + length, reply.begin() + 4);
      if (k == faults.strayAtBlock) {
        // For a length of 0x10 the header and 8 bytes go out, then the stray byte, then the other
        // 8. The shared time is no problem, since lastOutUs_ keeps the three in sequence.
        const std::vector<uint8_t> tail(reply.begin() + 4 + length / 2, reply.end());
        reply.resize(4 + static_cast<size_t>(length) / 2);
        Reply(reply, at);
        Stray(at);
        Reply(tail, at);
      } else {
        Reply(reply, at);
      }
      // The closing 0x06 of the PC is answered with 0x06, or not at all.
      nextAck_ = kAck;
      // Set after the data is queued, so the block still arrives and the silence begins with the
      // acknowledgement.
      if (k == faults.missingAckAtBlock) stopped_ = true;
      return;
    }
    // Writes need no password: the data written decide the radio's new one.
    if (!inRange || k == faults.wrongHeaderAtBlock) {
      Reply({kNak}, at);
      return;
    }
    std::memcpy(memory.data() + offset, f.data() + 4, static_cast<size_t>(length));
    // A byte spoilt on the line, which a frame without a checksum cannot show.
    if (k == faults.garbleWriteAtBlock) memory[static_cast<size_t>(offset)] ^= 0xFF;
    writtenAddresses.push_back(address);
    Reply({kAck}, at);
    return;
  }
  TestCommand(first, f.size() > 1 ? f[1] : 0, at);
}

void RadioSim::TestCommand(uint8_t command, uint8_t param, uint64_t at) {
  // Handled before the test-mode gate because it is the way in. Parameters other than 0x0D and
  // 0x0E are acknowledged without effect.
  if (command == 0x22) {
    if (param == 0x0D) inTestMode = true;
    if (param == 0x0E) {
      inTestMode = false;
      transmitting = false;
    }
    Reply({kAck}, at);
    return;
  }
  if (!inTestMode) return;
  switch (command) {
    case 0x08:
      transmitting = param == 0x0D;
      Reply({kAck}, at);
      return;
    case 0x10: {
      if (param > 9) {
        Reply({0xFF, 0xFF, 0xFF, 0xFF}, at);
        // The refusal comes in two steps: four 0xFF bytes now, then kNak when the PC acknowledges
        // them.
        nextAck_ = kNak;
        return;
      }
      // Records are six bytes, so channel 3 starts 18 bytes in. Frequencies lie low byte first in
      // memory and are sent high byte first.
      const size_t rec = kTuningImageOffset + kTestChannelsOffset + 6u * param;
      uint16_t rx = static_cast<uint16_t>(memory[rec] | memory[rec + 1] << 8);
      uint16_t tx = static_cast<uint16_t>(memory[rec + 2] | memory[rec + 3] << 8);
      if (faults.blankChannels) rx = tx = 0xFFFF;
      Reply({static_cast<uint8_t>(rx >> 8), static_cast<uint8_t>(rx), static_cast<uint8_t>(tx >> 8),
             static_cast<uint8_t>(tx)},
            at);
      // One blank half is enough to refuse the channel, and the current channel then stays
      // selected.
      const bool blank = rx == 0xFFFF || tx == 0xFFFF;
      nextAck_ = blank ? kNak : kAck;
      if (!blank) {
        Tuning(0x12) = param;
        Tuning(0x13) = 0;  // a new channel starts without test signalling
      }
      return;
    }
    case 0x11:
      if (param > 10) {
        Reply({kNak}, at);
        return;
      }
      Tuning(0x13) = param;
      Reply({kAck}, at);
      return;
    case 0x27:
      Reply({kAck}, at);
      return;
    default:
      break;
  }
  const TuningItem* item = ItemFor(command);
  if (!item) return;
  // Steps change this working copy, and 0x0E stores it in memory. Without a 0x0D first, stepping
  // starts from whatever an earlier adjustment left, or from 0.
  uint8_t& value = live[item->offset];
  switch (param) {
    case 0x0D:
      value = Tuning(item->offset);
      break;
    case 0x0A:
      if (value < 0xFF) ++value;
      break;
    case 0x0B:
      if (value > 0x00) --value;
      break;
    case 0x0E:
      // The battery item stores its reading instead of the adjusted value; subtracting 1 fits
      // 1-256 into a byte, so 180 becomes 179.
      Tuning(item->offset) = item->command == 0x1E ? static_cast<uint8_t>(battery - 1) : value;
      break;
    default:
      break;
  }
  if (command == 0x1E) {
    // The battery item answers with its reading, not with an acknowledgement.
    Reply({static_cast<uint8_t>(battery - 1)}, at);
    nextAck_ = kAck;
    return;
  }
  Reply({kAck}, at);
}

}  // namespace rm::sim

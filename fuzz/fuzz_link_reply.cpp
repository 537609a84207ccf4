// The simulated radio answers every frame of a read, a write and test mode, and the fuzz
// bytes decide what the line does to each byte it sends back: pass it, change it, lose
// it, add one after it, or hold it back (up to past the time limit), all on the virtual
// clock. So the whole exchange runs -- identity, password, every block and frame -- with
// faults anywhere in it. A transfer that does not complete leaves the data byte for byte
// as they were; a write never changes them; a line that did nothing to the bytes gives a
// complete read of the radio's memory; test mode touches only the tuning bytes it owns.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/fake_serial.h"
#include "protocol/radio_link.h"
#include "protocol/radio_transfer.h"
#include "protocol/test_command.h"
#include "protocol/test_mode_link.h"
#include "sim/radio_sim.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "link reply: %s\n", what);
    std::abort();
  }
}

// The fuzz bytes, one decision at a time; past their end every byte passes.
struct Decisions {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Next() { return at < size ? data[at++] : 0; }
};

// The radio behind a line that does what the decisions say to each byte it sends.
struct FuzzedLine : rm::SerialPeer {
  rm::sim::RadioSim radio;
  Decisions& decide;
  bool touched = false;  // some byte was changed, lost, added or held back
  struct Out {
    uint8_t byte;
    uint64_t atUs;
  };
  std::deque<Out> out;
  uint64_t lastUs = 0;

  explicit FuzzedLine(Decisions& d) : decide(d) {}

  void Push(uint8_t byte, uint64_t atUs) {
    if (atUs < lastUs) atUs = lastUs;
    out.push_back({byte, atUs});
    lastUs = atUs;
  }
  // Takes what the radio has produced so far through the line.
  void Pump() {
    uint8_t b;
    uint64_t t;
    while (radio.Peek(b, t)) {
      radio.Pop();
      const uint8_t op = decide.Next();
      if (op < 0xC0) {
        Push(b, t);
        continue;
      }
      touched = true;
      switch (op >> 4) {
        case 0xC:
          Push(decide.Next(), t);
          break;  // changed
        case 0xD:
          break;  // lost
        case 0xE:
          Push(b, t);
          Push(decide.Next(), t + 100);
          break;  // one more
        default:
          Push(b, t + static_cast<uint64_t>(op & 0x0F) * 400000u);  // held back
      }
    }
  }
  void FromPc(uint8_t byte, uint64_t atUs) override {
    radio.FromPc(byte, atUs);
    Pump();
  }
  bool Peek(uint8_t& byte, uint64_t& atUs) override {
    Pump();
    if (out.empty()) return false;
    byte = out.front().byte;
    atUs = out.front().atUs;
    return true;
  }
  void Pop() override {
    if (!out.empty()) out.pop_front();
  }
  void Opened() override { radio.Opened(); }
};

struct Answers : rm::TransferDialogs {
  int retries = 0;
  int maxRetries = 0;
  int passwords = 0;
  bool rightPassword = true;
  void FixedCallNotProgrammed() override {}
  bool Confirm(rm::TransferDirection) override { return true; }
  void CheckingModel() override {}
  bool OverwriteOtherModel() override { return true; }
  void ModelTypeMismatch() override {}
  void PortFailed(const rm::PortProblem&) override {}
  bool RetryConnection() override { return ++retries <= maxRetries; }
  bool RetryModelName() override { return ++retries <= maxRetries; }
  rm::WritePasswordAnswer AskWritePassword() override { return {}; }
  bool EnterReadPassword(std::array<uint8_t, rm::kPasswordSize>& b) override {
    b.fill(0);
    std::memcpy(b.data(), rightPassword ? "SECRET" : "WRONG", rightPassword ? 6 : 5);
    return ++passwords <= 3;
  }
  void PasswordRefused() override {}
  void ProgressOpen(rm::TransferDirection) override {}
  void BeforeBlock() override {}
  void ProgressBlock(int) override {}
  void Finished(rm::TransferDirection) override {}
};

struct Line {
  rm::FakeClock clock;
  rm::FakeSerial serial{clock};
  FuzzedLine peer;
  rm::RadioLink link{&serial, clock, [] { return std::string("/dev/fuzz"); }};
  Line(Decisions& d, uint8_t setup) : peer(d) {
    serial.Attach(&peer);
    // The radio's memory differs from New data, so a read that took nothing shows.
    for (size_t i = 0; i < rm::kGeneralImageOffset; ++i) peer.radio.memory[i] = static_cast<uint8_t>(i * 13 + 7);
    if (setup & 1) peer.radio.SetPassword("SECRET");
    peer.radio.paced = (setup & 2) != 0;
    if (setup & 4) peer.radio.SetBand('3');
    if (setup & 0x40) link.SetHandOverBytes(2);  // as when many ports are served
  }
};

void Transfer(Decisions& d, uint8_t setup, rm::TransferDirection direction) {
  Line line(d, setup);
  rm::RadioModel m;
  m.BlocksToImage();
  const rm::RadioModel before = m;
  Answers answers;
  answers.maxRetries = (setup >> 3) & 3;
  answers.rightPassword = (setup & 0x20) == 0;
  rm::RadioTransfer transfer(m, line.link, answers);
  const rm::TransferOutcome outcome = transfer.Run(direction);
  const bool sameBlocks = m.systemBlocks == before.systemBlocks && m.tuningBlock == before.tuningBlock &&
                          m.dtmfBlock == before.dtmfBlock && m.generalBlock == before.generalBlock;
  if (outcome != rm::TransferOutcome::Done) {
    Check(sameBlocks && m.image == before.image, "a transfer that did not complete changed the data");
    Check(transfer.LastFailure().Failed() || outcome != rm::TransferOutcome::GaveUp,
          "a transfer given up after a failure does not say what failed");
  } else if (direction == rm::TransferDirection::Write) {
    Check(sameBlocks, "a write changed the data");
  } else if (!line.peer.touched) {
    Check(m.image == line.peer.radio.memory, "a read over a clean line did not give the radio's memory");
  }
  if (!line.peer.touched && answers.rightPassword)
    Check(outcome == rm::TransferOutcome::Done, "an exchange over a clean line did not complete");
}

void TestMode(Decisions& d, uint8_t setup) {
  Line line(d, setup);
  rm::RadioModel m;
  const rm::RadioModel before = m;
  rm::TestModeLink radio(line.link, m);
  radio.Enter();
  radio.AcknowledgeIdentity();
  radio.ReadTuning();
  for (int c = 0; c < rm::kTestChannelCount; ++c) {
    rm::ChannelReport report;
    radio.ReportChannel(c, report);
  }
  int reading = 0;
  radio.PollBattery(reading);
  Check(reading >= 0 && reading <= 256, "battery reading out of range");
  radio.ItemCommand(rm::kBatteryItem, 0, rm::kParamOn, &reading);
  Check(rm::CurrentTestChannel(m) < rm::kTestChannelCount && rm::CurrentTestSignalling(m) < rm::kTestSignallingCount,
        "current channel or signalling out of range");
  for (size_t i = 0; i < rm::kTuningBlockSize; ++i) {
    bool owned = false;
    for (uint8_t o : rm::kTuningReadOffsets) owned = owned || o == i;
    if (!owned) Check(m.tuningBlock[i] == before.tuningBlock[i], "a tuning byte outside the read changed");
  }
  Check(m.systemBlocks == before.systemBlocks && m.generalBlock == before.generalBlock, "test mode changed other data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t setup = data[0];
  // Each exchange reads the line's decisions from the start.
  Decisions read{data + 1, size - 1}, write{data + 1, size - 1}, test{data + 1, size - 1};
  Transfer(read, setup, rm::TransferDirection::Read);
  Transfer(write, setup, rm::TransferDirection::Write);
  TestMode(test, setup);
  return 0;
}

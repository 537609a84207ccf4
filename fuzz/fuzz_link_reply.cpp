// Any bytes at all as the radio's replies: a read, a write and the test-mode exchanges
// run against them on virtual time. A transfer that does not complete leaves the data
// byte for byte as it was; a write never changes it; test mode's exchanges touch only the tuning bytes they own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "link/radio_link.h"
#include "link/radio_transfer.h"
#include "link/test_command.h"
#include "link/test_mode_link.h"
#include "platform/fake_serial.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "link reply: %s\n", what);
    std::abort();
  }
}

// Hands out the fuzz bytes in order, all of them there from the start.
struct Replies : rm::SerialPeer {
  // Borrowed from the fuzzer's buffer and not copied, so a Replies must not outlive the call that
  // made it.
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  Replies(const uint8_t* d, size_t n) : data(d), size(n) {}
  void FromPc(uint8_t, uint64_t) override {}
  // Leaves the position alone, so repeated peeks give the same byte until Pop. Once the bytes run
  // out it keeps returning false, and the link has to cope with silence.
  bool Peek(uint8_t& b, uint64_t& t) override {
    if (at >= size) return false;
    b = data[at];
    t = 0;
    return true;
  }
  // Needs no bounds check: a position past the end still makes Peek return false.
  void Pop() override { ++at; }
};

// Agrees wherever that lets the transfer go further, but the answers that could repeat it are
// counted, so hostile replies cannot keep it going forever.
struct Answers : rm::TransferDialogs {
  int retries = 0;
  int passwords = 0;
  void FixedCallNotProgrammed() override {}
  bool Confirm(rm::TransferDirection) override { return true; }
  void CheckingModel() override {}
  bool OverwriteOtherModel() override { return true; }
  void ModelTypeMismatch() override {}
  void PortFailed(const rm::PortProblem&) override {}
  // Shares its counter with RetryModelName, so there are two retries in all: one of each kind uses
  // them up, and the third question gets no.
  bool RetryConnection() override { return ++retries <= 2; }
  bool RetryModelName() override { return ++retries <= 2; }
  rm::WritePasswordAnswer AskWritePassword() override { return {}; }
  bool EnterReadPassword(std::array<uint8_t, rm::kPasswordSize>& b) override {
    b.fill(0);
    b[0] = 'A';
    // The first three requests give the same password, 'A' followed by zeros, and the fourth
    // counts as giving up.
    return ++passwords <= 3;
  }
  void PasswordRefused() override {}
  void ProgressOpen(rm::TransferDirection) override {}
  void BeforeBlock() override {}
  void ProgressBlock(int) override {}
  void Finished(rm::TransferDirection) override {}
};

// Member order matters: serial is built on clock, and link on both, so clock must come first and
// link after serial.
struct Line {
  rm::FakeClock clock;
  rm::FakeSerial serial{clock};
  Replies replies;
  rm::RadioLink link{&serial, clock, [] { return std::string("/dev/fuzz"); }};
  Line(const uint8_t* d, size_t n) : replies(d, n) { serial.Attach(&replies); }
};

void Transfer(const uint8_t* data, size_t size, rm::TransferDirection direction) {
  Line line(data, size);
  rm::RadioModel m;
  // Run before the snapshot, so that the image in it already reflects the blocks.
  m.BlocksToImage();
  const rm::RadioModel before = m;
  Answers answers;
  rm::RadioTransfer transfer(m, line.link, answers);
  const rm::TransferOutcome outcome = transfer.Run(direction);
  const bool sameBlocks = m.systemBlocks == before.systemBlocks && m.tuningBlock == before.tuningBlock &&
                          m.dtmfBlock == before.dtmfBlock && m.generalBlock == before.generalBlock;
  // A completed write is held only to its blocks, not to the image. A completed read is not
  // compared at all, since replacing the data is its purpose.
  if (outcome != rm::TransferOutcome::Done) {
    Check(sameBlocks && m.image == before.image, "a transfer that did not complete changed the data");
  } else if (direction == rm::TransferDirection::Write) {
    Check(sameBlocks, "a write changed the data");
  }
}

// The exchanges run in a row whatever each one returns, and each takes up the replies where the
// one before stopped. Garbage in an early step therefore shifts what the later ones see.
void TestMode(const uint8_t* data, size_t size) {
  Line line(data, size);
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
  // Starting at 0 keeps the range check valid when the poll gets no usable reply and leaves the
  // variable alone.
  int reading = 0;
  radio.PollBattery(reading);
  Check(reading >= 0 && reading <= 256, "battery reading out of range");
  radio.ItemCommand(rm::kBatteryItem, 0, rm::kParamOn, &reading);
  Check(rm::CurrentTestChannel(m) < rm::kTestChannelCount && rm::CurrentTestSignalling(m) < rm::kTestSignallingCount,
        "current channel or signalling out of range");
  for (size_t i = 0; i < rm::kTuningBlockSize; ++i) {
    // A byte is owned if its offset is listed in kTuningReadOffsets. Owned bytes may hold anything
    // the replies put there; the others must match the snapshot.
    bool owned = false;
    for (uint8_t o : rm::kTuningReadOffsets) owned = owned || o == i;
    if (!owned) Check(m.tuningBlock[i] == before.tuningBlock[i], "a tuning byte outside the read changed");
  }
  Check(m.systemBlocks == before.systemBlocks && m.generalBlock == before.generalBlock, "test mode changed other data");
}

}  // namespace

// Each run builds its own Line, so all three read the same bytes from the first one on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Transfer(data, size, rm::TransferDirection::Read);
  Transfer(data, size, rm::TransferDirection::Write);
  TestMode(data, size);
  return 0;
}

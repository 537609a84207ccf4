// The byte layer on the fake line with virtual time: the per-byte limit, a slow radio
// inside it, bytes left waiting at open, the pause after every byte.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake_serial.h"
#include "protocol/radio_link.h"
#include "sim/radio_sim.h"

namespace rm {
namespace {

// 86 ticks of 65536 / 1193182 s.
constexpr uint64_t kLimitUs = 4723593;

struct LinkFixture : ::testing::Test {
  FakeClock clock;
  FakeSerial serial{clock};
  sim::RadioSim radio;
  RadioLink link{&serial, clock, [] { return std::string("/dev/ttyS0"); }};

  void SetUp() override {
    clock.AdvanceUs(123456);  // not on a tick boundary
    serial.Attach(&radio);
  }
  int Identity(uint8_t (&reply)[7]) {
    uint8_t request = 0x02;
    const int sent = link.LinkSend(&request, 1, false);
    return sent != kLinkOk ? sent : link.LinkReceive(reply, 7);
  }
};

TEST_F(LinkFixture, SilentRadioIsGivenUpAfter86Ticks) {
  radio.faults.silent = true;
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  uint8_t reply[7];
  const uint64_t start = clock.MonotonicUs();
  EXPECT_EQ(Identity(reply), kLinkTimeout);
  const uint64_t waited = clock.MonotonicUs() - start - kFastTimerUs;
  EXPECT_GE(waited, kLimitUs);
  EXPECT_LT(waited, kLimitUs + 2000);
  EXPECT_FALSE(link.TakeProblem().has_value()) << "a silent radio is no port problem";
}

TEST_F(LinkFixture, SlowRadioInsideTheLimitIsServedAndJustBeyondItIsNot) {
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  uint8_t reply[7];
  radio.faults.replyDelayMs = 4700;  // every byte, each measured from the one before
  EXPECT_EQ(Identity(reply), kLinkOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), 4), "R640");

  radio.faults.replyDelayMs = 4730;
  EXPECT_EQ(Identity(reply), kLinkTimeout);
}

TEST_F(LinkFixture, OpenDropsEverythingThatWasWaiting) {
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  // A garbled reply the PC gave up on: several bytes, not one, still in the buffer.
  radio.faults.junkPercent = 0;
  uint8_t request = 0x02;
  ASSERT_EQ(link.LinkSend(&request, 1, false), kLinkOk);
  clock.Advance(10);
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  EXPECT_EQ(serial.droppedAtOpen, 7);
  uint8_t reply[7];
  ASSERT_EQ(Identity(reply), kLinkOk);
  EXPECT_EQ(reply[0], 'R') << "the next reply is not shifted";
}

TEST_F(LinkFixture, EveryByteIsFollowedByOneFastTimerPeriodAndTheModemLines) {
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  const int linesBefore = serial.modemLineCalls;
  const uint8_t frame[4] = {'R', 0xEC, 0x00, 0x80};
  const uint64_t start = clock.MonotonicUs();
  ASSERT_EQ(link.LinkSend(frame, 4, false), kLinkOk);
  EXPECT_EQ(clock.MonotonicUs() - start, 4 * kFastTimerUs);
  ASSERT_EQ(serial.sentAtUs.size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(serial.sentAtUs[i] - serial.sentAtUs[i - 1], kFastTimerUs);
  EXPECT_EQ(kFastTimerUs, 1717u);
  EXPECT_EQ(serial.modemLineCalls - linesBefore, 4) << "DTR on, RTS off after every byte";
}

// Serving many ports, the link may hand over bytes in pairs: the same bytes in the same
// order, the same time in all, half the wake-ups.
TEST_F(LinkFixture, BytesHandedOverInPairsKeepTheirOrderAndTheTimeOfOnePausePerByte) {
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  link.SetHandOverBytes(2);
  const int linesBefore = serial.modemLineCalls;
  const uint8_t frame[5] = {'W', 0xEC, 0x00, 0x80, 0x41};
  const uint64_t start = clock.MonotonicUs();
  ASSERT_EQ(link.LinkSend(frame, 5, false), kLinkOk);
  EXPECT_EQ(clock.MonotonicUs() - start, 5 * kFastTimerUs);
  ASSERT_EQ(serial.sent.size(), 5u);
  EXPECT_EQ(std::vector<uint8_t>(serial.sent.begin(), serial.sent.end()), std::vector<uint8_t>(frame, frame + 5));
  ASSERT_EQ(serial.sentAtUs.size(), 5u);
  EXPECT_EQ(serial.sentAtUs[1], serial.sentAtUs[0]);
  EXPECT_EQ(serial.sentAtUs[2] - serial.sentAtUs[0], 2 * kFastTimerUs);
  EXPECT_EQ(serial.sentAtUs[3], serial.sentAtUs[2]);
  EXPECT_EQ(serial.sentAtUs[4] - serial.sentAtUs[2], 2 * kFastTimerUs) << "the odd last byte goes alone";
  EXPECT_EQ(serial.modemLineCalls - linesBefore, 3) << "DTR on, RTS off after every hand-over";

  // A slow byte still goes alone, with its two ticks after it.
  const uint8_t command[2] = {0x22, 0x0D};
  serial.sentAtUs.clear();
  ASSERT_EQ(link.LinkSend(command, 2, true), kLinkOk);
  ASSERT_EQ(serial.sentAtUs.size(), 2u);
  EXPECT_GT(serial.sentAtUs[1] - serial.sentAtUs[0], kFastTimerUs + 54925);
}

TEST_F(LinkFixture, SlowPacingWaitsTwoTicksAfterEachByte) {
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  const uint8_t command[2] = {0x22, 0x0D};
  ASSERT_EQ(link.LinkSend(command, 2, true), kLinkOk);
  const uint64_t gap = serial.sentAtUs[1] - serial.sentAtUs[0];
  // One pause, then two tick changes: 55 to 110 ms.
  EXPECT_GT(gap, kFastTimerUs + 54925);
  EXPECT_LE(gap, kFastTimerUs + 2 * 54926);
}

TEST_F(LinkFixture, WaitTickEndsAtTheNextTick) {
  for (int i = 0; i < 3; ++i) {
    const uint64_t before = SystemTicksAt(clock.MonotonicUs());
    link.LinkWaitTick();
    EXPECT_EQ(SystemTicksAt(clock.MonotonicUs()), before + 1);
    EXPECT_EQ(clock.MonotonicUs(), SystemTickStartUs(before + 1));
  }
}

TEST_F(LinkFixture, PortProblemsAreKeptForTheMessage) {
  serial.openResult = {SerialStatus::Busy, 16};
  EXPECT_EQ(link.LinkOpen(), kLinkOpenFailed);
  std::optional<PortProblem> p = link.TakeProblem();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->status, SerialStatus::Busy);
  EXPECT_EQ(p->path, "/dev/ttyS0");
  EXPECT_TRUE(p->whileOpening);
  EXPECT_FALSE(link.TakeProblem().has_value()) << "told once";

  serial.openResult = {};
  ASSERT_EQ(link.LinkOpen(), kLinkOk);
  serial.gone = true;
  uint8_t reply[7];
  const uint64_t start = clock.MonotonicUs();
  EXPECT_EQ(Identity(reply), kLinkTimeout);
  EXPECT_LT(clock.MonotonicUs() - start, 10000u) << "an unplugged port fails at once, without the 4.7 s wait";
  p = link.TakeProblem();
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->status, SerialStatus::Gone);
  EXPECT_FALSE(p->whileOpening);
}

}  // namespace
}  // namespace rm

// The real clock adapter against the machine's clock.
#include "platform/linux_clock.h"

#include <gtest/gtest.h>

namespace rm {
namespace {

// The blinking clock sleeps until the second changes and then reads the time: that
// reading must already show the new second, every time.
TEST(LinuxClock, AWakeAtTheSecondBoundaryReadsTheNewSecond) {
  LinuxClock clock;
  for (int i = 0; i < 4; ++i) {
    const LocalTime before = clock.Now();
    clock.SleepMs(clock.MsToNextSecond());
    const LocalTime after = clock.Now();
    EXPECT_NE(after.second, before.second) << "woke in the old second, round " << i;
  }
}

TEST(LinuxClock, SleepWritesThePendingFrameFirst) {
  struct CountingDisplay : Display {
    void Present(const Frame&) override {}
    void Flush() override { ++flushes; }
    void Bell() override {}
    int flushes = 0;
  } display;
  LinuxClock clock(&display);
  clock.SleepMs(1);
  EXPECT_EQ(display.flushes, 1);
  clock.SleepMs(0);  // no sleep, no flush
  EXPECT_EQ(display.flushes, 1);
}

}  // namespace
}  // namespace rm

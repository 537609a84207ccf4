// The clock of the machine: CLOCK_MONOTONIC for intervals, CLOCK_REALTIME in local time
// for the display.
#pragma once

#include "platform/platform.h"

namespace rm {

class LinuxClock : public Clock {
 public:
  // display: written before each sleep (see FlushBeforeBlocking); may be null.
  explicit LinuxClock(Display* display = nullptr) : display_(display) {}

  uint64_t MonotonicMs() override;
  LocalTime Now() override;
  void SleepMs(int ms) override;
  int MsToNextSecond() override;
  uint64_t MonotonicUs() override;
  void SleepUntilUs(uint64_t us) override;

 private:
  Display* display_;
};

}  // namespace rm

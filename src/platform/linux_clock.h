// The clock of the machine: CLOCK_MONOTONIC for intervals, local time for the display.
#pragma once

#include "platform/platform.h"

namespace rm {

class LinuxClock : public Clock {
 public:
  uint64_t MonotonicMs() override;
  LocalTime Now() override;
  void SleepMs(int ms) override;
  int MsToNextSecond() override;
  uint64_t MonotonicUs() override;
  void SleepUntilUs(uint64_t us) override;
};

}  // namespace rm

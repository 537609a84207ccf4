#include "platform/linux_clock.h"

#include <cerrno>
#include <ctime>

namespace rm {

uint64_t LinuxClock::MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

uint64_t LinuxClock::MonotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void LinuxClock::SleepUntilUs(uint64_t us) {
  if (us <= MonotonicUs()) return;
  FlushBeforeBlocking(display_);
  // An absolute deadline: a signal that interrupts the sleep does not stretch it.
  timespec at{static_cast<time_t>(us / 1000000u), static_cast<long>(us % 1000000u) * 1000L};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

// One reading of the same clock MsToNextSecond counts on. time() will not do: it reads
// a coarser copy of the clock that can still hold the old second for a few milliseconds
// after the change, just when a wait for the change ends.
LocalTime LinuxClock::Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // The screen asks for the time several times per key: the last second converted is
  // kept, per thread, as the port workers of a fleet run ask too.
  thread_local time_t convertedSecond = -1;
  thread_local LocalTime converted;
  if (ts.tv_sec == convertedSecond) return converted;
  const time_t t = ts.tv_sec;
  tm parts{};
  localtime_r(&t, &parts);
  LocalTime lt;
  lt.year = parts.tm_year + 1900;
  lt.month = parts.tm_mon + 1;
  lt.day = parts.tm_mday;
  lt.hour = parts.tm_hour;
  lt.minute = parts.tm_min;
  lt.second = parts.tm_sec;
  convertedSecond = ts.tv_sec;
  converted = lt;
  return lt;
}

void LinuxClock::SleepMs(int ms) {
  if (ms <= 0) return;
  FlushBeforeBlocking(display_);
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // A signal (a resize, say) must not cut the pause short.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

int LinuxClock::MsToNextSecond() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // One millisecond past the change, so that the caller wakes in the new second.
  return static_cast<int>(1000 - ts.tv_nsec / 1000000) + 1;
}

}  // namespace rm

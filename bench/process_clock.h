// Wall time and a process's CPU time, as the benchmarks that run the real program read them.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <fstream>
#include <string>

namespace bench {

inline double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// CPU time a process has run, in nanoseconds (first field of schedstat); -1 when unknown.
inline long long CpuNs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  in >> ns;
  return ns;
}

}  // namespace bench

// Ctrl-C, SIGTERM and SIGHUP taken as a request to stop instead of an end, for work that
// must finish what it is in the middle of (a frame on a radio line) before it lets go.
// While a StopSignals lives the three signals are blocked in the thread that made it and
// in every thread that thread starts afterwards, and are read from a descriptor instead;
// make it before starting the threads.
#pragma once

namespace rm {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Sleeps until a stop signal arrives or ms passes; true when one arrived (each signal
  // is reported once).
  bool Wait(int ms);

 private:
  int fd_ = -1;
  unsigned char oldMask_[128] = {};  // the sigset_t in force before
};

}  // namespace rm

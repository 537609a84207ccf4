// Serves a simulated radio on a pseudo-terminal in real time: the program under test
// opens the terminal's path as its serial port.
#pragma once

#include <atomic>
#include <string>

#include "sim/radio_sim.h"

namespace rm::sim {

class PtyRadio {
 public:
  explicit PtyRadio(RadioSim& radio) : radio_(radio) {}
  ~PtyRadio();

  // Opens the pseudo-terminal; false with a message in error() when that fails.
  bool Open();
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

  // Serves until stop is set (checked at least every 100 ms) or the hang-up fault went off.
  void Serve(const std::atomic<bool>& stop);

 private:
  void HangUp();

  RadioSim& radio_;
  int master_ = -1;
  int slave_ = -1;  // held open so that the master never sees a hang-up between clients
  std::string path_;
  std::string error_;
};

}  // namespace rm::sim

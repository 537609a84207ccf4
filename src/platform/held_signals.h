// Holds back the signals that end the program (interrupt, terminate, hang-up, quit) for
// as long as it lives: one that comes meanwhile is delivered when it ends. For the short
// writes that must not be cut off between their write and their rename.
#pragma once

namespace rm {

class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  unsigned char saved_[128];  // the previous signal mask (a sigset_t)
};

}  // namespace rm

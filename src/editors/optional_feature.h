// The Optional Feature screen of the Edit menu: the radio-wide times, the functions of
// the five programmable switches, the option switches, and the way into the DTMF Decode,
// DTMF Encode and Mode pop-ups. Every change goes straight into the working copy.
#pragma once

#include "editors/dtmf_popups.h"

namespace rm {

struct ScreenServices;

class OptionalFeatureScreen {
 public:
  explicit OptionalFeatureScreen(ScreenServices& ui) : popups(ui), ui_(ui) {}

  // Until Esc or Alt, here or in a pop-up's Esc; PendingKey says which.
  void Run();

  DtmfPopups popups;

 private:
  ScreenServices& ui_;
};

}  // namespace rm

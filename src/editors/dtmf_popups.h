// The three pop-ups of the Optional Feature screen: DTMF Decode (the decode codes and
// what the radio does on them), DTMF Encode (keypad, autodial and its nine memories) and
// Mode (which programming modes the radio allows). Each runs until Esc or Alt and leaves
// that key in PendingKey.
#pragma once

namespace rm {

struct ScreenServices;

class DtmfPopups {
 public:
  explicit DtmfPopups(ScreenServices& ui) : ui_(ui) {}

  void Decode();
  void Encode();
  void Mode();

 private:
  ScreenServices& ui_;
};

}  // namespace rm

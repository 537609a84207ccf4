// The Edit menu's two small editors of the radio's test data: the ten test channels
// (receive and transmit frequency each, 12.5 kHz raster only), and the two lines of the
// embedded message.
#pragma once

namespace rm {

struct ScreenServices;

class TestFrequencyScreen {
 public:
  explicit TestFrequencyScreen(ScreenServices& ui) : ui_(ui) {}
  // EditTestFrequencies: until Esc or Alt, which it leaves in PendingKey.
  void Run();

 private:
  void Leave(int item, char* text, bool edited);
  ScreenServices& ui_;
};

class EmbeddedMessageScreen {
 public:
  explicit EmbeddedMessageScreen(ScreenServices& ui) : ui_(ui) {}
  // EditEmbeddedMessage: until Esc or Alt, which it leaves in PendingKey.
  void Run();

 private:
  ScreenServices& ui_;
};

}  // namespace rm

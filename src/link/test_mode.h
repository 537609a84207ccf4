// Test mode: the radio put into its test mode, checked against the data, its tuning
// values read; the Channel & Signalling screen with the transmitter switch; the tuning
// menu and the adjustment screen; leaving test mode on every way out.
#pragma once

#include <functional>

#include "print/print_job.h"
#include "protocol/radio_transfer.h"
#include "protocol/test_mode_link.h"
#include "ui/screen_services.h"

namespace rm {

class TestModeScreen {
 public:
  TestModeScreen(ScreenServices& ui, RadioLink& link, RadioTransfer& transfer, TransferDialogs& dialogs,
                 Printing& printing);

  // The "Test mode" command. Leaves PendingKey KEY_ESC (main screen) or KEY_ALT (menu).
  void Run();
  // The tuning data print-out (job 2): F5 anywhere in test mode, the menu's last line.
  void Print();

  // Program state of test mode.
  bool TransmitFlag = false;
  bool TestAbort = false;
  int DeviationPoint = 0;
  int Battery = 0;  // the last battery reading, 1-256

 private:
  bool Entry();
  // Runs an exchange until it goes through or the user cancels (TestAbort).
  bool Exchange(const std::function<int()>& exchange);
  // 0 a channel was selected, 1 link failure (from a plain call) or cancelled, 2 every
  // channel reported blank.
  int SelectChannel(int channel, bool asked, bool withRetry);
  bool AskRetry();
  void ChannelScreen();
  void Leave();
  void TuningMenu();
  void TuningAdjust(int item);
  void WaitForBatteryKey();

  void Draw();
  void DrawChannelScreen(int page);
  void DrawMenu(int page);
  void DrawAdjust(int page);
  void StatusLine(int page);
  StatusText ChannelStatus() const;

  ScreenServices& ui_;
  TestModeLink radio_;
  RadioTransfer& transfer_;
  TransferDialogs& dialogs_;
  Printing& printing_;

  // What the screens show.
  int field_ = 0;     // 0 channel, 1 signalling
  int pending_ = -1;  // value typed or stepped, not yet sent
  bool menuOpen_ = false;
  int menuLine_ = 0;
  bool adjustOpen_ = false;
  int adjustItem_ = 0;
  int adjustValue_ = 1;
  bool batteryKnown_ = false;
  ChannelReport lastReport_;
};

}  // namespace rm

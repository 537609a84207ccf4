// The Display and Keyboard of a Linux terminal: the controlling tty in raw mode on
// the alternate screen, with the kitty keyboard protocol or win32-input-mode where
// the terminal has them. The terminal is put back exactly as it was on every way out:
// Shutdown (or the destructor), Suspend for a shell, and the terminating signals.
#pragma once

#include <signal.h>
#include <termios.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/platform.h"
#include "platform/terminal_renderer.h"

namespace rm {

class LinuxTerminal : public Display, public Keyboard {
 public:
  enum class KeyProtocol : uint8_t { Legacy, Kitty, Win32 };

  LinuxTerminal();
  ~LinuxTerminal() override;
  LinuxTerminal(const LinuxTerminal&) = delete;
  LinuxTerminal& operator=(const LinuxTerminal&) = delete;

  // Take the terminal over. False when there is no terminal to take; error() says
  // why. Only one LinuxTerminal can be started at a time (the signal handlers
  // restore that one).
  bool Start();
  // Give the terminal back for good. Safe to call more than once.
  void Shutdown();
  // Give the terminal back for a while (a shell runs) and take it again; Resume
  // repaints the last frame.
  void Suspend();
  void Resume();
  // Run when the terminal goes away under us (a read gives end of file or an error),
  // before the program ends as on a hang-up. It must not wait for input.
  void SetHangUpAction(std::function<void()> action) { hangUpAction_ = std::move(action); }

  void Present(const Frame& frame) override;
  void Flush() override;
  void Bell() override;
  void HoldFrame(int ms) override;
  // True for TERM unset, empty, "dumb", "vt52", "vt100", "vt102", "vt220" or a
  // name ending in "-m" or "-mono": terminals known to have no colour.
  bool Monochrome() const override { return monochrome_; }

  uint8_t ShiftFlags() override;
  bool KeyWaiting() override;
  KeyEvent TakeKey() override;
  void WaitInput(int timeoutMs) override;

  KeyProtocol protocol() const { return protocol_; }
  bool linuxConsole() const { return console_; }
  // The terminal's input descriptor while started (-1 otherwise).
  int inputFd() const { return inFd_; }
  const std::string& error() const { return error_; }

  // Decide from TERM alone; exposed for tests.
  static bool TermIsMonochrome(const char* term);
  // COLORTERM says the terminal takes 24-bit colour ("truecolor" or "24bit").
  static bool ColorTermIsTrueColour(const char* colorterm);

 private:
  void SendProbe();
  void TakeProbeAnswer();
  void BuildSequences();
  void PublishForSignals();
  void InstallSignalHandlers();
  void RemoveSignalHandlers();
  void Pump();
  bool ReadInput();
  void HangUp();
  void HandleWake();
  bool UpdateSize();
  void Repaint();
  void ShowSizeNotice();
  uint8_t ReadConsoleShift() const;
  void WriteAll(const std::string& bytes) const;
  static uint64_t NowMs();
  static uint64_t NowUs();
  void WriteFrame();
  void StartHeldWriter();
  void SettleHeld();

  int inFd_ = -1;
  int outFd_ = -1;
  bool ownFd_ = false;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool started_ = false;
  bool suspended_ = false;
  bool monochrome_ = false;
  bool console_ = false;    // the local Linux console (its shift state can be read)
  bool linuxTerm_ = false;  // TERM names the Linux console
  KeyProtocol protocol_ = KeyProtocol::Legacy;
  std::string error_;

  termios saved_{};
  termios raw_{};
  std::string enterBytes_;
  std::string restoreBytes_;
  std::vector<int> handled_;                // the signals with our handlers
  struct sigaction oldActions_[NSIG] = {};  // by signal number
  std::function<void()> hangUpAction_;

  KeyDecoder decoder_;
  TerminalRenderer renderer_;
  std::string out_;
  Frame last_{};
  bool haveFrame_ = false;
  bool pending_ = false;  // last_ is not on the terminal yet
  bool probing_ = false;  // the start-up queries are not answered yet
  int probeDaCount_ = 0;
  int cols_ = 80;
  int rows_ = 25;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  bool gone_ = false;
  uint8_t flags_ = 0;
  uint8_t consoleSeen_ = 0;
  int waitsSinceShiftRead_ = 0;
  // Pump looks for input again from this time on (microseconds, monotonic clock).
  uint64_t lookAgainUs_ = 0;
  static constexpr uint64_t kLookAgainUs = 1000;

  // A held frame (HoldFrame) that a flush found too young is written by heldWriter_ when
  // its time comes; the program's own thread touches the renderer again only after
  // SettleHeld has ended that thread.
  uint64_t holdUntil_ = 0;  // 0: the pending frame is not held
  std::thread heldWriter_;
  std::mutex heldMutex_;
  std::condition_variable heldWake_;
  bool heldCancel_ = false;
  bool heldWritten_ = false;
};

}  // namespace rm

// Turns the bytes a terminal sends into PC key events: the character and scan code
// the keyboard BIOS would have given, and separate events when Shift, Ctrl or Alt
// change. Understands the kitty keyboard protocol, Windows Terminal's
// win32-input-mode and the legacy sequences of xterm, VT220, rxvt, screen/tmux and
// the Linux console. Pure: the caller feeds bytes with the time they arrived.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace rm {

// Legacy terminals disagree on a few sequences (CSI 25~ and up); the flavour says
// whose reading to take.
enum class TerminalFlavor : uint8_t { Generic, Rxvt, LinuxConsole };

struct KeyDecoderOptions {
  TerminalFlavor flavor = TerminalFlavor::Generic;
  // F12 on its own stands for pressing and releasing Alt, for terminals that do
  // not report Alt alone.
  bool f12IsAlt = true;
  // How long a lone ESC (or ESC [ / ESC O) waits for the rest of a sequence.
  int escTimeoutMs = 100;
};

// Answers to the terminal queries, which arrive mixed with the keys.
struct TerminalReplies {
  int primaryDaCount = 0;   // CSI ? ... c seen so far
  int kittyFlags = -1;      // CSI ? flags u; -1 until one arrived
  int win32InputMode = -1;  // DECRPM value for mode 9001; -1 until one arrived
  int cursorReportCount = 0;
  int cursorRow = 0;  // last cursor position report, 1-based as sent
  int cursorCol = 0;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options = {});

  void SetOptions(const KeyDecoderOptions& options) { options_ = options; }
  const KeyDecoderOptions& options() const { return options_; }

  // Decode bytes that arrived at nowMs. A sequence may be split across calls.
  void Feed(const uint8_t* data, size_t size, uint64_t nowMs);
  // Milliseconds until a partial sequence must be resolved; -1 when none waits.
  int MsUntilFlush(uint64_t nowMs) const;
  // Resolve a partial sequence whose time is up: a lone ESC becomes the Esc key.
  void FlushExpired(uint64_t nowMs);
  // Resolve a partial sequence now, whatever its age.
  void FlushNow();

  // The event queue, oldest first.
  bool Empty() const { return count_ == 0; }
  size_t Size() const { return count_; }
  const KeyEvent& Front() const { return queue_[head_]; }
  KeyEvent Pop();
  void Clear() { head_ = count_ = 0; }

  // The shift flags after the last queued event.
  uint8_t ModifierFlags() const;

  // The next CSI row;col R is a reply to a cursor position request, whatever it
  // looks like (CSI 1;2R would otherwise be Shift+F3).
  void ExpectCursorReport() { ++expectedCursorReports_; }
  const TerminalReplies& replies() const { return replies_; }

  static constexpr size_t kQueueSize = 256;

 private:
  enum class State : uint8_t { Ground, Esc, Csi, CsiLinuxF, Ss3, Utf8, Ignore };
  enum class Named : uint8_t;
  struct Params;

  void Process(uint8_t b);
  void Resolve();  // the partial sequence ends here
  void ToGround();
  void DispatchCsi(uint8_t final);
  void DispatchSs3(uint8_t final);
  void DispatchKitty(const Params& p);
  void DispatchTilde(const Params& p, int mods, int event);
  void DispatchWin32(const Params& p);
  void ParseParams(Params& p) const;

  void Push(KeyEvent ev);
  void PushKey(uint8_t ch, uint8_t scan, int repeat = 1);
  void SetModifierBit(uint8_t bit, bool down);
  void SyncModifiers(int mods);
  void AltTap();
  void EmitControl(uint8_t b, bool alt);
  void EmitChar(char32_t cp, int mods, char32_t text);
  void EmitNamed(Named key, int mods, int repeat = 1);
  void EmitKeypad(int index, bool numLock, int mods);

  KeyDecoderOptions options_;
  TerminalReplies replies_;
  int expectedCursorReports_ = 0;

  KeyEvent queue_[kQueueSize];
  size_t head_ = 0;
  size_t count_ = 0;

  // Modifier keys held, one bit each side: 0 shift L, 1 shift R, 2 ctrl L,
  // 3 ctrl R, 4 alt L, 5 alt R.
  uint8_t held_ = 0;

  State state_ = State::Ground;
  uint64_t lastByteMs_ = 0;
  int escCount_ = 0;  // ESC bytes in front of the sequence (2: Alt + sequence)
  char priv_ = 0;     // private marker of a CSI (< = > ?)
  char inter_[2] = {};
  int interLen_ = 0;
  static constexpr int kMaxParamLen = 64;
  char param_[kMaxParamLen] = {};
  int paramLen_ = 0;
  uint32_t utf8_ = 0;
  int utf8Need_ = 0;
  int utf8Len_ = 0;
};

}  // namespace rm

// The key reader: PC keys to program key codes, the Alt/Shift state machine, the global
// hot keys, the "press any key" waits and the one-line field editor.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "screen/key_codes.h"

namespace rm {

class Screen;

constexpr uint8_t kIdle = 0;
constexpr uint8_t kAltHeld = 1;
constexpr uint8_t kShiftHeld = 3;
constexpr uint8_t kSuppressed = 10;

// The program's numbers the key reader needs: the ScreenContext and HelpTopic values a
// hot key's dialog runs under, and the screen (test mode) where F5 prints the tuning
// data and F2 ends a field. The program hands them in; the kit knows no screen.
struct HotKeyNumbers {
  uint16_t dialogContext = 0;
  uint16_t exitTopic = 0;
  uint16_t saveTopic = 0;
  uint16_t printTopic = 0;
  uint16_t tuningPrintTopic = 0;
  uint16_t testModeContext = 0xFFFF;  // none
};

// What the global hot keys run. The application implements it.
class HotKeys {
 public:
  virtual ~HotKeys() = default;
  virtual void Help() = 0;                  // F1, for the current ScreenContext/HelpTopic
  virtual void ExitConfirm() = 0;           // F3
  virtual void SaveCurrent() = 0;           // F4
  virtual void Print(bool tuningData) = 0;  // F5
  virtual bool IsExitRequested() const = 0;
};

enum class FieldType : uint8_t {
  IdDigits = 0,
  Frequency = 1,
  DtmfDigits = 2,
  Text = 3,
  FileName = 4,
  Path = 5,
  ToneCode = 6,
  Printable = 8,
  SmallNumber = 10,
  Digits = 11,
};

// Whether the field editor of this type ever takes the character (typed text that does
// not come from the keyboard is checked against the same classes).
bool FieldTakes(FieldType type, char c);

class Keys {
 public:
  Keys(Platform& platform, Screen& screen) : platform_(platform), screen_(screen) {}
  void AttachHotKeys(HotKeys* hot) { hot_ = hot; }
  void SetHotKeyNumbers(const HotKeyNumbers& numbers) { numbers_ = numbers; }

  // Reads one key (hot keys run in here) and returns it; PendingKey holds it too.
  KeyCode ReadKey();
  void WaitAnyKey() { WaitAny(true); }
  void WaitAnyKeyQuiet() { WaitAny(false); }
  bool KeyWaiting() { return platform_.keyboard->KeyWaiting(); }
  // Drop every key typed so far (while the program could not take them).
  void FlushKeys() {
    while (platform_.keyboard->KeyWaiting()) platform_.keyboard->TakeKey();
  }
  void HotKeyDispatch();
  // Edit the zero-terminated text in place (buffer of at least maxLength + 1 bytes).
  // 255 when the first key was not an editing key; else the cursor position at the end.
  int EditField(int col, int row, uint8_t attr, int maxLength, FieldType type, char* text);

  int16_t PendingKey = KEY_ESC;
  uint16_t PendingChar = 0;
  // The character as typed, before letters were made upper case. Path fields keep it:
  // file system paths here are case-sensitive.
  uint8_t TypedChar = 0;
  uint8_t ModifierState = kIdle;
  uint8_t ActiveHotKey = 0;
  uint16_t ScreenContext = 0;
  uint16_t HelpTopic = 0;
  // EditField shows one asterisk per character instead of the text (passwords).
  bool MaskEntry = false;

 private:
  void WaitAny(bool clock);
  void Decode(const KeyEvent& key);
  void RunFramed(uint16_t topic, uint8_t which);
  void Idle();

  Platform& platform_;
  Screen& screen_;
  HotKeys* hot_ = nullptr;
  HotKeyNumbers numbers_{};
};

}  // namespace rm

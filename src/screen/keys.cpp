/*
 * Turns keyboard events and shift flags into key codes and runs the global hot keys. ReadKey waits
 * for a modifier change or a key; a key passes through Decode, which sets PendingKey, and then
 * HotKeyDispatch, which may run a dialog and replace PendingKey with its outcome. ModifierState
 * lasts between calls, so one hold of Shift is not reported over and over. ActiveHotKey keeps hot
 * keys other than F1 from starting inside one another. WaitAny takes a key without decoding it.
 */
#include "screen/keys.h"

#include "screen/screen.h"

namespace rm {

namespace {

KeyCode FromScan(uint8_t scan, uint8_t ch, uint8_t modifierState) {
  switch (scan) {
    case 1:
      return KEY_ESC;
    case 15:
      return ch == 9 ? KEY_TAB : KEY_BACKTAB;
    case 19:
      return KEY_R;
    case 21:
      return KEY_Y;
    case 24:
      return KEY_O;
    case 28:
      return KEY_ENTER;
    case 30:
      return KEY_A;
    case 32:
      return KEY_D;
    case 35:
      return KEY_H;
    case 38:
      return KEY_L;
    case 46:
      return KEY_C;
    case 48:
      return KEY_B;
    case 49:
      return KEY_N;
    case 52:
      return KEY_POINT;
    case 57:
      // Space shares its codes with F2, which is why forms step values on either key.
      return modifierState == kShiftHeld ? KEY_SHIFT_F2 : KEY_F2;
    case 71:
      return KEY_HOME;
    case 72:
      // A nonzero character means the key typed something instead of moving; Decode then turns
      // digits into KEY_DIGIT.
      return ch == 0 ? KEY_UP : KEY_LETTER;
    case 73:
      return KEY_PGUP;
    case 75:
      return ch == 0 ? KEY_LEFT : KEY_LETTER;
    case 77:
      return ch == 0 ? KEY_RIGHT : KEY_LETTER;
    case 79:
      return KEY_END;
    case 80:
      return ch == 0 ? KEY_DOWN : KEY_LETTER;
    case 81:
      return KEY_PGDN;
    case 82:
      return ch == 0 ? KEY_INS : KEY_LETTER;
    case 83:
      return ch == 0 ? KEY_DEL : KEY_POINT;
    default:
      break;
  }
  // Each block of ten scans maps by offset: 61 gives KEY_F3. The shifted blocks count downwards,
  // so 86 gives -11 - 2, KEY_SHIFT_F3.
  if (scan >= 59 && scan <= 68) return static_cast<KeyCode>(KEY_F1 + (scan - 59));
  if (scan >= 84 && scan <= 93) return static_cast<KeyCode>(KEY_SHIFT_F1 - (scan - 84));
  if (scan >= 94 && scan <= 103) return static_cast<KeyCode>(KEY_CTRL_F1 - (scan - 94));
  if (scan >= 104 && scan <= 113) return static_cast<KeyCode>(KEY_ALT_F1 - (scan - 104));
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return KEY_LETTER;
  return KEY_OTHER;
}

}  // namespace

// Syncs the screen before blocking, and limits the wait so that the caller's loop can update the
// clock each second.
void Keys::Idle() {
  screen_.Sync();
  platform_.keyboard->WaitInput(platform_.clock->MsToNextSecond());
}

KeyCode Keys::ReadKey() {
  screen_.UpdateClock(0);
  PendingChar = 0;
  TypedChar = 0;
  for (;;) {
    screen_.UpdateClock(1);
    uint8_t flags = platform_.keyboard->ShiftFlags();
    if (flags & kAltFlag) {
      // Alt is only noted when pressed; KEY_ALT is reported on release.
      if (ModifierState == kIdle) ModifierState = kAltHeld;
    } else if (flags & (kShiftLeft | kShiftRight)) {
      // Shift is reported from the idle state only. A suppressed modifier stays silent until Alt
      // and Shift are both up.
      if (ModifierState == kIdle) {
        ModifierState = kShiftHeld;
        PendingKey = KEY_SHIFT;
        return PendingKey;
      }
    } else if (ModifierState == kAltHeld) {
      PendingKey = KEY_ALT;
      ModifierState = kIdle;
      return PendingKey;
    } else if (ModifierState == kShiftHeld) {
      PendingKey = KEY_SHIFT;
      ModifierState = kIdle;
      return PendingKey;
    } else {
      ModifierState = kIdle;
    }
    // Checked after the modifiers, so a Shift change is returned first and the waiting key stays
    // queued for the next call.
    if (platform_.keyboard->KeyWaiting()) break;
    Idle();
  }
  Decode(platform_.keyboard->TakeKey());
  HotKeyDispatch();
  return PendingKey;
}

// TypedChar keeps the character as typed while PendingChar is upper-cased: 'a' leaves 'a' and 'A'.
void Keys::Decode(const KeyEvent& key) {
  PendingChar = key.ch;
  TypedChar = key.ch;
  PendingKey = FromScan(key.scan, key.ch, ModifierState);
  if (PendingChar >= 'a' && PendingChar <= 'z') PendingChar = static_cast<uint16_t>(PendingChar - 'a' + 'A');
  // Has to follow FromScan, whose result it overrides: '7' on scan 71 would otherwise remain
  // KEY_HOME.
  if (PendingChar >= '0' && PendingChar <= '9') PendingKey = KEY_DIGIT;
}

// Returns on a key, or once the shift flags have changed and come back to their state at entry.
// PendingKey is not touched.
void Keys::WaitAny(bool clock) {
  Keyboard& kb = *platform_.keyboard;
  uint8_t s0 = kb.ShiftFlags();
  if (clock) screen_.UpdateClock(0);
  bool moved = false;
  for (;;) {
    if (clock) screen_.UpdateClock(1);
    uint8_t s = kb.ShiftFlags();
    if (s != s0) {
      moved = true;
    } else if (moved) {
      return;
    }
    if (kb.KeyWaiting()) {
      kb.TakeKey();
      PendingChar = 0;
      // The modifier may still be held; this stops the next ReadKey from reporting it.
      if (moved) ModifierState = kSuppressed;
      return;
    }
    if (clock) {
      Idle();
    } else {
      screen_.Sync();
      kb.WaitInput(-1);
    }
  }
}

void Keys::RunFramed(uint16_t topic, uint8_t which) {
  uint16_t keptContext = ScreenContext;
  uint16_t keptTopic = HelpTopic;
  ScreenContext = numbers_.dialogContext;
  HelpTopic = topic;
  // Set before the dialog runs, so that F3 to F5 read inside it do not start another one.
  ActiveHotKey = which;
  screen_.OpenPage(kHotKeyPage);
  if (hot_) {
    if (which == 3)
      hot_->ExitConfirm();
    else if (which == 4)
      hot_->SaveCurrent();
    else
      hot_->Print(false);
  }
  screen_.ShowPage(kHotKeyPage);
  ActiveHotKey = 0;
  ScreenContext = keptContext;
  HelpTopic = keptTopic;
}

void Keys::HotKeyDispatch() {
  if (ActiveHotKey != 0 && PendingKey != KEY_F1) return;
  switch (PendingKey) {
    case KEY_F1:
      if (ActiveHotKey != 1) {
        // Help can open inside another hot key's dialog; that dialog still needs to know
        // it runs as a hot key when help closes.
        uint8_t outer = ActiveHotKey;
        ActiveHotKey = 1;
        if (hot_) hot_->Help();
        ActiveHotKey = outer;
      }
      break;
    case KEY_F3:
      RunFramed(numbers_.exitTopic, 3);
      break;
    case KEY_F4:
      RunFramed(numbers_.saveTopic, 4);
      break;
    case KEY_F5:
      // This print runs without the dialog frame and returns early, so PendingKey is not turned
      // into KEY_HANDLED below.
      if (ScreenContext == numbers_.testModeContext) {
        uint16_t keptTopic = HelpTopic;
        HelpTopic = numbers_.tuningPrintTopic;
        if (hot_) hot_->Print(true);
        HelpTopic = keptTopic;
        return;
      }
      RunFramed(numbers_.printTopic, 5);
      break;
    default:
      return;
  }
  // An exit request becomes KEY_ESC, which also closes a form. Otherwise an Esc left by the dialog
  // is kept, and any other key becomes KEY_HANDLED so that the screen does not act on it.
  if (hot_ && hot_->IsExitRequested())
    PendingKey = KEY_ESC;
  else if (PendingKey != KEY_ESC)
    PendingKey = KEY_HANDLED;
}

}  // namespace rm

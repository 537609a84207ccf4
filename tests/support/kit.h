// The screen kit on the fake platform, driven from the test's own thread: queue the keys
// a call will read before making it. A call that waits for a key nobody queued throws
// FakeTeardown instead of hanging.
#pragma once

#include <string>

#include "platform/fake_platform.h"
#include "platform/pc_keys.h"
#include "screen/disk_error.h"
#include "screen/keys.h"
#include "screen/message_box.h"
#include "screen/screen.h"
#include "ui/hot_key_numbers.h"

namespace rm::test {

struct Kit {
  FakeClock clock;
  FakeDisplay display;
  FakeKeyboard keyboard{clock};
  FaultyDisk disk;
  FakeShell shell;
  FakePrinter printer;
  Platform platform{&display, &keyboard, &clock, &disk, &shell, &printer};
  Screen screen{platform};
  Keys keys{platform, screen};
  Messages messages{screen, keys};
  DiskErrors diskErrors{platform, messages};

  Kit() {
    screen.AttachKeys(&keys);
    keys.SetHotKeyNumbers(kProgramHotKeys);
    keyboard.ThrowWhenStarved();
    screen.ColorDefaults();
  }
  void Key(uint8_t ch, uint8_t scan) { keyboard.Push(KeyEvent{KeyEvent::Kind::Key, ch, scan, 0}); }
  void Type(const std::string& s) {
    for (char c : s) Key(static_cast<uint8_t>(c), ScanCodeForChar(static_cast<uint8_t>(c)));
  }
  void Modifiers(uint8_t flags) { keyboard.Push(KeyEvent{KeyEvent::Kind::Modifiers, 0, 0, flags}); }
  std::string Text(int col, int row, int len) const {
    std::string s;
    for (int i = 0; i < len; ++i) s += static_cast<char>(screen.DisplayCell(col + i, row).ch);
    return s;
  }
  uint8_t Attr(int col, int row) const { return screen.DisplayCell(col, row).attr; }
};

}  // namespace rm::test

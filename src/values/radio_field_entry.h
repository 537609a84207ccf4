// What the radio-wide editors make of a typed entry, where the form engine's own rules do
// not say it: the DTMF code and autodial memory fields, and the cursor moves of the test
// frequency screen. No screen here.
#pragma once

#include <string>
#include <string_view>

#include "screen/key_codes.h"

namespace rm {

// An edited DTMF code or autodial memory.
struct CodeEntry {
  bool cleared = false;  // empty or all blanks: beep once; means "no code"
  bool invalid = false;  // a blank among the digits: "Invalid data. Press any key."
  bool store = false;    // closed with Enter: store `text` (empty for no code)
  std::string text;
};
CodeEntry ResolveCodeEntry(std::string_view text, KeyCode closing);

// The test frequency screen's cursor: channel p = 0..9 and column q = 0..3 (0 receive
// and 1 transmit of channels 1-5, 2 and 3 those of channels 6-10).
struct TestCursor {
  int p = 0;
  int q = 0;
  bool operator==(const TestCursor&) const = default;
};
// Where a key moves the cursor: Enter from receive to transmit and from transmit to the
// next channel's receive; Up/Down through the ten channels in one column kind;
// Left/Right round the four fields of a screen line; Home and End to the receive of
// channel 1 and 10. Any other key leaves it.
TestCursor MoveTestCursor(TestCursor c, KeyCode key);

}  // namespace rm

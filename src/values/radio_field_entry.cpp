/*
 * Works out, without touching the model, what an edited code text means and where a key takes the
 * test cursor.
 */
#include "values/radio_field_entry.h"

namespace rm {

CodeEntry ResolveCodeEntry(std::string_view text, KeyCode closing) {
  CodeEntry entry;
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    entry.cleared = true;
  } else if (text.find(' ') != std::string_view::npos) {
    // Trailing blanks count too: "12 " is invalid, and store stays false whatever the key.
    entry.invalid = true;
    return entry;
  } else {
    entry.text = std::string(text);
  }
  entry.store = closing == KEY_ENTER;
  return entry;
}

TestCursor MoveTestCursor(TestCursor c, KeyCode key) {
  const bool transmit = c.q % 2 == 1;
  // Channels 0 to 4 use columns 0 and 1, the rest 2 and 3. Enter at {4, 1} gives {5, 2}, and at
  // {9, 3} wraps to {0, 0}.
  auto side = [](int p, bool tx) { return (p <= 4 ? 0 : 2) + (tx ? 1 : 0); };
  switch (key) {
    case KEY_ENTER:
      if (!transmit) return {c.p, c.q + 1};
      c.p = (c.p + 1) % 10;
      return {c.p, side(c.p, false)};
    case KEY_UP:
    case KEY_DOWN:
      // Adding 9 steps back one without going negative.
      c.p = (c.p + (key == KEY_UP ? 9 : 1)) % 10;
      return {c.p, side(c.p, transmit)};
    case KEY_LEFT:
      // Crossing to the other half keeps the screen line: {2, 0} goes to {7, 3}.
      if (c.q == 0)
        c.p += 5;
      else if (c.q == 2)
        c.p -= 5;
      return {c.p, (c.q + 3) % 4};
    case KEY_RIGHT:
      if (c.q == 1)
        c.p += 5;
      else if (c.q == 3)
        c.p -= 5;
      return {c.p, (c.q + 1) % 4};
    case KEY_HOME:
      return {0, 0};
    case KEY_END:
      return {9, 2};
    default:
      return c;
  }
}

}  // namespace rm

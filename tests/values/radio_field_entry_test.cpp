/*
 * Runs tables of cases through two decisions of field entry: what a typed code means once a key
 * closes the field, and where the test-channel cursor lands after a key. Each case names its
 * inputs and the whole expected result, and the failure message prints the inputs so the broken
 * row can be found.
 */
#include "values/radio_field_entry.h"

#include <gtest/gtest.h>

namespace rm {
namespace {

TEST(FieldEntry, CodesAreClearedRefusedOrStoredOnEnter) {
  struct Case {
    const char* text;
    KeyCode closing;
    bool cleared, invalid, store;
  };
  // A text of blanks counts as cleared, but a blank inside or after digits makes the code invalid.
  // Storing also needs KEY_ENTER: "123" closed with KEY_DOWN is neither invalid nor stored.
  const Case cases[] = {
      {"123", KEY_ENTER, false, false, true}, {"123", KEY_DOWN, false, false, false},
      {"", KEY_ENTER, true, false, true},     {"   ", KEY_ENTER, true, false, true},
      {"", KEY_UP, true, false, false},       {"1 3", KEY_ENTER, false, true, false},
      {"13 ", KEY_ESC, false, true, false},
  };
  for (const Case& c : cases) {
    CodeEntry e = ResolveCodeEntry(c.text, c.closing);
    EXPECT_EQ(e.cleared, c.cleared) << c.text;
    EXPECT_EQ(e.invalid, c.invalid) << c.text;
    EXPECT_EQ(e.store, c.store) << c.text;
    if (e.store) {
      // "   " must be stored as an empty text, not as its blanks.
      EXPECT_EQ(e.text, c.cleared ? "" : c.text);
    }
  }
}

TEST(FieldEntry, TestCursorMoves) {
  struct Case {
    TestCursor from;
    KeyCode key;
    TestCursor to;
  };
  // p is the channel less one; q is 0 or 1 for channels 1-5 and 2 or 3 for 6-10, with receive even
  // and transmit odd. Moving sideways between the halves therefore shifts p by 5, as from {1, 1}
  // to {6, 2}. Up and down keep receive or transmit and wrap, so {9, 3} goes down to {0, 1}.
  const Case cases[] = {
      {{1, 0}, KEY_LEFT, {6, 3}},   // receive of channel 2 -> transmit of channel 7
      {{6, 3}, KEY_RIGHT, {1, 0}},  // and back
      {{1, 0}, KEY_RIGHT, {1, 1}}, {{1, 1}, KEY_RIGHT, {6, 2}}, {{6, 2}, KEY_LEFT, {1, 1}},
      {{4, 1}, KEY_DOWN, {5, 3}},  // transmit of channel 5 -> transmit of channel 6
      {{0, 0}, KEY_UP, {9, 2}},    {{9, 3}, KEY_DOWN, {0, 1}},  {{5, 2}, KEY_UP, {4, 0}},
      {{6, 2}, KEY_ENTER, {6, 3}}, {{4, 1}, KEY_ENTER, {5, 2}}, {{9, 3}, KEY_ENTER, {0, 0}},
      {{7, 3}, KEY_HOME, {0, 0}},  {{2, 1}, KEY_END, {9, 2}},   {{3, 1}, KEY_F2, {3, 1}},
  };
  for (const Case& c : cases) {
    TestCursor to = MoveTestCursor(c.from, c.key);
    EXPECT_EQ(to, c.to) << c.from.p << "," << c.from.q << " key " << c.key << " gave " << to.p << "," << to.q;
  }
}

}  // namespace
}  // namespace rm

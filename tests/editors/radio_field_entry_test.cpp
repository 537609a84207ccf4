/*
 * Checks, without a screen, what becomes of a field's text when a key closes it. Number rows run
 * through ResolveNumberEntry and then StoreFeatureTime on a fresh RadioModel, so the byte checked
 * at the end depends on the resolved value. Code rows end at the flags and text that
 * ResolveCodeEntry returns.
 */
#include "editors/radio_field_entry.h"

#include <gtest/gtest.h>

namespace rm {
namespace {

// F2 steps up and Shift+F2 down, wrapping at the ends: an unedited dispatch time of 15 with
// Shift+F2 becomes 600, stored as 600 / 15 = 40.
TEST(FieldEntry, NumbersStepWrapAndClamp) {
  struct Case {
    FeatureTime time;
    const char* text;
    bool edited;
    KeyCode closing;
    bool refused, clamped;
    double value;
    uint8_t stored;
  };
  const Case cases[] = {
      {FeatureTime::TotDispatch, " 15", false, KEY_SHIFT_F2, false, false, 600, 40},
      {FeatureTime::TotDispatch, "600", false, KEY_F2, false, false, 15, 1},
      {FeatureTime::TotDispatch, "100", true, KEY_ENTER, false, false, 100, 6},
      {FeatureTime::TotDispatch, "3825", false, KEY_DOWN, false, true, 600, 40},  // a new radio's 0xFF
      {FeatureTime::TotTelephone, "7", true, KEY_UP, false, true, 15, 1},
      {FeatureTime::TotTelephone, "1 5", true, KEY_ENTER, true, false, 0, 0},
      {FeatureTime::TotTelephone, "1 5", true, KEY_DOWN, false, true, 15, 1},  // a space only refuses on Enter
      {FeatureTime::DropOutDelay, "254", false, KEY_F2, false, false, 0, 0},
      {FeatureTime::DropOutDelay, "  0", false, KEY_SHIFT_F2, false, false, 254, 254},
      {FeatureTime::Dwell, "999", true, KEY_ENTER, false, true, 254, 254},
      {FeatureTime::TranspondDelay, "12", true, KEY_F2, false, false, 13, 13},
      {FeatureTime::TxInhibit, "9", true, KEY_ENTER, false, true, 8.0, 16},
      {FeatureTime::TxInhibit, "8.0", false, KEY_F2, false, false, 0.5, 1},
      {FeatureTime::TxInhibit, "0.5", false, KEY_SHIFT_F2, false, false, 8.0, 16},
      {FeatureTime::TxInhibit, ".", true, KEY_ENTER, false, true, 0.5, 1},
      {FeatureTime::TxInhibit, "127.5", false, KEY_ESC, false, true, 8.0, 16},
      {FeatureTime::TxInhibit, "2.7", true, KEY_ENTER, false, false, 2.7, 5},  // fraction dropped
      {FeatureTime::TxInhibit, "8.2", true, KEY_ENTER, false, true, 8.0, 16},
  };
  for (const Case& c : cases) {
    NumberEntry e = ResolveNumberEntry(FeatureTimeRule(c.time), c.text, c.edited, c.closing);
    SCOPED_TRACE(std::string("\"") + c.text + "\" key " + std::to_string(c.closing));
    EXPECT_EQ(e.refused, c.refused);
    // A refused entry has no value to store, so the last three columns of its row are filler.
    if (e.refused) continue;
    EXPECT_EQ(e.clamped, c.clamped);
    EXPECT_DOUBLE_EQ(e.value, c.value);
    // The resolved value keeps its fraction and only storing cuts it: 2.7 s in units of 0.5 s is
    // 5.4, stored as 5.
    RadioModel m;
    StoreFeatureTime(m, c.time, e.value);
    // Indexed by the numeric value of FeatureTime, so a reordered enum needs the same order here.
    constexpr size_t kOffsets[] = {0x16, 0x15, 0x17, 0x18, 0x1A, 0x1B};
    EXPECT_EQ(m.generalBlock[kOffsets[static_cast<int>(c.time)]], c.stored);
  }
}

TEST(FieldEntry, CodesAreClearedRefusedOrStoredOnEnter) {
  struct Case {
    const char* text;
    KeyCode closing;
    bool cleared, invalid, store;
  };
  // Only Enter asks for storing, and a blank among the digits makes the code invalid and stops
  // even that; blanks alone count as cleared, not invalid.
  const Case cases[] = {
      {"123", KEY_ENTER, false, false, true},  {"123", KEY_DOWN, false, false, false},
      {"", KEY_ENTER, true, false, true},      {"   ", KEY_ENTER, true, false, true},
      {"", KEY_UP, true, false, false},        {"1 3", KEY_ENTER, false, true, false},
      {"13 ", KEY_ESC, false, true, false},
  };
  for (const Case& c : cases) {
    CodeEntry e = ResolveCodeEntry(c.text, c.closing);
    EXPECT_EQ(e.cleared, c.cleared) << c.text;
    EXPECT_EQ(e.invalid, c.invalid) << c.text;
    EXPECT_EQ(e.store, c.store) << c.text;
    if (e.store) EXPECT_EQ(e.text, c.cleared ? "" : c.text);
  }
}

}  // namespace
}  // namespace rm

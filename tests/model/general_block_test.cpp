/*
 * Checks the 128-byte general block through its view, comparing raw bytes with hand-written values
 * after each setter. Independent one-bit options go through the shared bit checker, while settings
 * spread over several bits or bytes get tests of their own. The key tests also cover two marker
 * bytes that UpdateKeyMarkers derives from the key functions and that decide whether lockout and
 * scan weight apply.
 */
#include "model/general_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/model/field_check.h"

namespace rm {
namespace {

using test::BitField;
using test::ExpectBitFields;

// The size is fixed at 128 here whatever the span says, so shorter buffers must not be passed.
GeneralBlockView View(std::span<uint8_t> b) { return GeneralBlockView(GeneralBytes(b.data(), 128)); }

TEST(GeneralBlock, OptionAndModeBitsUseTheirOwnPlaces) {
  // Bits 3 and 4 of byte 0x1E are absent because together they hold the system search state,
  // tested separately below.
  std::vector<BitField> fields = {
      {"SysNumberDisplay", 0x1E, 0, true, [](auto b) { return View(b).SysNumberDisplay(); },
       [](auto b, bool v) { View(b).SetSysNumberDisplay(v); }},
      {"DisplaySysGrpNumber", 0x1E, 1, true, [](auto b) { return View(b).DisplaySysGrpNumber(); },
       [](auto b, bool v) { View(b).SetDisplaySysGrpNumber(v); }},
      {"ClearToTalk", 0x1E, 2, true, [](auto b) { return View(b).ClearToTalk(); },
       [](auto b, bool v) { View(b).SetClearToTalk(v); }},
      {"FreeSysRingBack", 0x1E, 5, false, [](auto b) { return View(b).FreeSysRingBack(); },
       [](auto b, bool v) { View(b).SetFreeSysRingBack(v); }},
      {"RevertLastCalled", 0x1E, 6, true, [](auto b) { return View(b).RevertLastCalled(); },
       [](auto b, bool v) { View(b).SetRevertLastCalled(v); }},
      {"SelectiveCallLed", 0x1F, 0, false, [](auto b) { return View(b).SelectiveCallLed(); },
       [](auto b, bool v) { View(b).SetSelectiveCallLed(v); }},
      {"CloneMode", 0x20, 0, true, [](auto b) { return View(b).CloneMode(); },
       [](auto b, bool v) { View(b).SetCloneMode(v); }},
      {"TestMode", 0x20, 2, true, [](auto b) { return View(b).TestMode(); },
       [](auto b, bool v) { View(b).SetTestMode(v); }},
      {"MainProgMode", 0x20, 4, true, [](auto b) { return View(b).MainProgMode(); },
       [](auto b, bool v) { View(b).SetMainProgMode(v); }},
  };
  ExpectBitFields(128, fields);
}

TEST(GeneralBlock, SystemSearchStates) {
  std::array<uint8_t, 128> b;
  b.fill(0xFF);
  GeneralBlockView v = View(b);
  EXPECT_EQ(v.GetSystemSearch(), SystemSearch::None);
  v.SetSystemSearch(SystemSearch::Auto);
  // Auto clears bits 3 and 4, and Manual clears only bit 3. The change from Auto to Manual
  // therefore has to set bit 4 again.
  EXPECT_EQ(b[0x1E], 0xE7);
  EXPECT_EQ(v.GetSystemSearch(), SystemSearch::Auto);
  v.SetSystemSearch(SystemSearch::Manual);
  EXPECT_EQ(b[0x1E], 0xF7);
  EXPECT_EQ(v.GetSystemSearch(), SystemSearch::Manual);
  v.SetSystemSearch(SystemSearch::None);
  EXPECT_EQ(b[0x1E], 0xFF);
  b[0x1E] = 0x08;  // bit 3 alone still reads None
  EXPECT_EQ(v.GetSystemSearch(), SystemSearch::None);
}

TEST(GeneralBlock, KeyFunctionsTextsAndSteps) {
  EXPECT_STREQ(KeyFunctionText(kKeySystemScan), "System Scan");
  EXPECT_STREQ(KeyFunctionText(kKeyDelAdd), "Del/Add    ");
  EXPECT_STREQ(KeyFunctionText(kKeyAlpSysGrp), "ALP/sys.grp");
  // A code without a name gives eleven spaces, the width of the real names, so it still overwrites
  // an older text of that width.
  EXPECT_STREQ(KeyFunctionText(12), "           ");
  EXPECT_STREQ(KeyFunctionText(kKeyLamp), "Lamp       ");
  EXPECT_STREQ(KeyFunctionText(kKeyNone), "None       ");
  EXPECT_STREQ(KeyFunctionText(0x20), "           ");
  std::vector<int> up;
  uint8_t code = 0;
  for (int i = 0; i < 13; ++i) up.push_back(code = KeyFunctionStepUp(code));
  // Codes 11 to 14 are skipped: 10 steps to 15, and 15 wraps to 0. Stepping down runs the same
  // ring backwards.
  EXPECT_EQ(up, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 0, 1}));
  std::vector<int> down;
  code = 0;
  for (int i = 0; i < 13; ++i) down.push_back(code = KeyFunctionStepDown(code));
  EXPECT_EQ(down, (std::vector<int>{15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15}));
}

TEST(GeneralBlock, KeyMarkersFollowTheSixKeys) {
  for (int key = 0; key < kSwitchKeyCount; ++key) {
    std::array<uint8_t, 128> b;
    b.fill(0xFF);
    GeneralBlockView v = View(b);
    for (int k = 0; k < kSwitchKeyCount; ++k) v.SetKeyFunction(SwitchKey(k), kKeyNone);
    v.SetKeyFunction(SwitchKey(key), kKeySystemScan);
    // The markers are derived from the keys, so they are recalculated after each change before
    // being read.
    v.UpdateKeyMarkers();
    EXPECT_EQ(b[0x29], 0x00) << key;
    EXPECT_EQ(b[0x2A], 0xFF) << key;
    EXPECT_TRUE(v.SystemLockoutApplies());
    // The modulo pairs the last key with the first, so the two functions always sit on different
    // keys.
    v.SetKeyFunction(SwitchKey((key + 1) % kSwitchKeyCount), kKeyDelAdd);
    v.UpdateKeyMarkers();
    EXPECT_EQ(b[0x2A], 0x00) << key;
    // The scan key is still assigned, but a Del/Add key switches system lockout off and scan
    // weight on.
    EXPECT_FALSE(v.SystemLockoutApplies());
    EXPECT_TRUE(v.ScanWeightApplies());
    v.SetKeyFunction(SwitchKey(key), kKeyNone);
    v.UpdateKeyMarkers();
    // With the function gone from all keys, the marker must return to 0xFF.
    EXPECT_EQ(b[0x29], 0xFF) << key;
  }
}

TEST(GeneralBlock, FixedCallPasswordAndMessageLines) {
  std::array<uint8_t, 128> b;
  b.fill(0xFF);
  GeneralBlockView v = View(b);
  EXPECT_FALSE(v.HasPassword());
  // The password area is writable in place and starts at 0x36, so index 9 is 0x3F. A single
  // character there is enough, even with the first byte still unset.
  v.Password()[9] = 'A';
  EXPECT_EQ(b[0x3F], 'A');
  EXPECT_TRUE(v.HasPassword());
  v.SetFixedCall(3, 7);
  EXPECT_EQ(b[0x1C], 3);
  EXPECT_EQ(b[0x1D], 7);
  // System and group must both match; the right system with another group clears nothing.
  v.ClearFixedCallIf(3, 6);
  EXPECT_TRUE(v.IsFixedCall(3, 7));
  v.ClearFixedCallIf(3, 7);
  EXPECT_EQ(b[0x1C], 0xFF);
  EXPECT_EQ(b[0x1D], 0xFF);
  v.MessageLine(1)[0] = 'X';
  EXPECT_EQ(b[0x60], 'X');
  EXPECT_EQ(v.MessageLine(0).data(), b.data() + 0x40);
}

TEST(GeneralBlock, TimeConversions) {
  EXPECT_EQ(TimeOutSeconds(0x0C), 180);
  EXPECT_EQ(TimeOutSeconds(0xFF), 3825);
  // One unit is 15 seconds and fractions are dropped: 100 / 15 gives 6, which is 90 seconds.
  EXPECT_EQ(TimeOutStored(100), 6);
  EXPECT_EQ(TimeOutStored(600), 40);
  EXPECT_DOUBLE_EQ(TxInhibitSeconds(0x0A), 5.0);
  EXPECT_EQ(TxInhibitStored(8.0), 16);
  // One unit is half a second, also rounded down: 2.75 s is 5.5 units and is stored as 5.
  EXPECT_EQ(TxInhibitStored(2.75), 5);
  EXPECT_EQ(TxInhibitStored(0.5), 1);
}

}  // namespace
}  // namespace rm

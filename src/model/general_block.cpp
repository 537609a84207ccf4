/*
 * Turns the bytes of a general block into settings and back, and holds the texts and stepping
 * order of the key function codes. The accessors pass a layout entry to shared field helpers, so
 * bit positions and Yes/No polarity are not repeated here. The view keeps no copy: a setter
 * changes the underlying block at once. Setting a key function leaves the two derived markers
 * alone, so UpdateKeyMarkers has to follow key changes.
 */
#include "model/general_block.h"

#include "model/block_layouts.h"

namespace rm {

namespace {

constexpr const char* kKeyFunctionTexts[16] = {"System Scan", "Del/Add    ", "RF Low     ", "Monitor    ",
                                               "Fixed Call ", "ALP/sys.grp", "Auto Tel   ", "System Up  ",
                                               "System Down", "Group Up   ", "Group Down ", "           ",
                                               "           ", "           ", "Lamp       ", "None       "};

}  // namespace

const char* KeyFunctionText(uint8_t code) { return code < 16 ? kKeyFunctionTexts[code] : "           "; }

// The codes form a ring of 16 in which 10 gives 11, replaced by 15, and 15 wraps to 0. Only 11 is
// tested, so a byte already holding 12 steps to 13.
uint8_t KeyFunctionStepUp(uint8_t code) {
  uint8_t next = static_cast<uint8_t>((code + 1) % 16);
  return next == 11 ? kKeyNone : next;
}

uint8_t KeyFunctionStepDown(uint8_t code) {
  // Adding 15 steps back by one without going negative: 0 gives 15, while 15 gives 30 % 16 = 14,
  // which becomes 10.
  uint8_t next = static_cast<uint8_t>((code + 15) % 16);
  return next == 14 ? kKeyGroupDown : next;
}

uint8_t TxInhibitStored(double seconds) {
  double twice = seconds * 2.0;
  // The negated test also catches NaN, which fails every ordered comparison. Both limits come
  // before the cast because converting an out-of-range double to uint8_t is undefined; 2.7 s gives
  // 5.4 and is stored as 5.
  if (!(twice >= 0.0)) return 0;
  if (twice > 255.0) return 255;
  return static_cast<uint8_t>(twice);
}

bool GeneralBlockView::IsFixedCall(int s, int g) const { return FixedCallSystem() == s && FixedCallGroup() == g; }

void GeneralBlockView::SetFixedCall(int s, int g) {
  Set(layout::kFixedCallSystem, static_cast<uint8_t>(s));
  Set(layout::kFixedCallGroup, static_cast<uint8_t>(g));
}

void GeneralBlockView::ClearFixedCall() {
  Set(layout::kFixedCallSystem, 0xFF);
  Set(layout::kFixedCallGroup, 0xFF);
}

void GeneralBlockView::ClearFixedCallIf(int s, int g) {
  if (IsFixedCall(s, g)) ClearFixedCall();
}

bool GeneralBlockView::SysNumberDisplay() const { return GetYes(b_, layout::kSysNumberDisplay); }
void GeneralBlockView::SetSysNumberDisplay(bool yes) { SetYes(b_, layout::kSysNumberDisplay, yes); }
bool GeneralBlockView::DisplaySysGrpNumber() const { return GetYes(b_, layout::kDisplaySysGrpNumber); }
void GeneralBlockView::SetDisplaySysGrpNumber(bool on) { SetYes(b_, layout::kDisplaySysGrpNumber, on); }
bool GeneralBlockView::ClearToTalk() const { return GetYes(b_, layout::kClearToTalk); }
void GeneralBlockView::SetClearToTalk(bool yes) { SetYes(b_, layout::kClearToTalk, yes); }

// Bit 3 (low) set: None; else bit 4 tells Manual from Auto. None is written with both.
SystemSearch GeneralBlockView::GetSystemSearch() const {
  const uint32_t bits = GetField(b_, layout::kSystemSearch);
  if (bits & 1u) return SystemSearch::None;
  return (bits & 2u) ? SystemSearch::Manual : SystemSearch::Auto;
}

// None is written as 3, but 1 also reads as None, so reading and writing back turns a stored 1
// into 3.
void GeneralBlockView::SetSystemSearch(SystemSearch search) {
  SetField(b_, layout::kSystemSearch, search == SystemSearch::None ? 3u : search == SystemSearch::Manual ? 2u : 0u);
}

bool GeneralBlockView::FreeSysRingBack() const { return GetYes(b_, layout::kFreeSysRingBack); }
void GeneralBlockView::SetFreeSysRingBack(bool yes) { SetYes(b_, layout::kFreeSysRingBack, yes); }
bool GeneralBlockView::RevertLastCalled() const { return GetYes(b_, layout::kRevertLastCalled); }
void GeneralBlockView::SetRevertLastCalled(bool on) { SetYes(b_, layout::kRevertLastCalled, on); }

bool GeneralBlockView::SelectiveCallLed() const { return GetYes(b_, layout::kSelectiveCallLed); }
void GeneralBlockView::SetSelectiveCallLed(bool yes) { SetYes(b_, layout::kSelectiveCallLed, yes); }

bool GeneralBlockView::CloneMode() const { return GetYes(b_, layout::kCloneMode); }
void GeneralBlockView::SetCloneMode(bool enable) { SetYes(b_, layout::kCloneMode, enable); }
bool GeneralBlockView::TestMode() const { return GetYes(b_, layout::kTestMode); }
void GeneralBlockView::SetTestMode(bool enable) { SetYes(b_, layout::kTestMode, enable); }
bool GeneralBlockView::MainProgMode() const { return GetYes(b_, layout::kMainProgMode); }
void GeneralBlockView::SetMainProgMode(bool enable) { SetYes(b_, layout::kMainProgMode, enable); }

bool GeneralBlockView::AnyKeyHas(uint8_t code) const {
  for (int k = 0; k < kSwitchKeyCount; ++k)
    if (KeyFunction(static_cast<SwitchKey>(k)) == code) return true;
  return false;
}

// SystemLockoutApplies and ScanWeightApplies read these stored markers, not the keys, so their
// answers can be stale until this runs. The sixth key counts too.
void GeneralBlockView::UpdateKeyMarkers() {
  Set(layout::kSystemScanMarker, AnyKeyHas(kKeySystemScan) ? 0x00 : 0xFF);
  Set(layout::kDelAddMarker, AnyKeyHas(kKeyDelAdd) ? 0x00 : 0xFF);
}

bool GeneralBlockView::HasPassword() const {
  for (uint8_t b : Password())
    if (b != 0xFF) return true;
  return false;
}

// Any line other than 0 gives the second line. The span points into the block, so writing through
// it edits the message in place.
std::span<uint8_t, 32> GeneralBlockView::MessageLine(int line) const {
  return std::span<uint8_t, 32>(FieldBytes(b_, line == 0 ? layout::kMessageLine1 : layout::kMessageLine2));
}

}  // namespace rm

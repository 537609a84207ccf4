#include "model/general_block.h"

#include "model/byte_fields.h"

namespace rm {

namespace {

constexpr const char* kKeyFunctionTexts[16] = {
    "System Scan", "Del/Add    ", "RF Low     ", "Monitor    ", "Fixed Call ", "ALP/sys.grp",
    "Auto Tel   ", "System Up  ", "System Down", "Group Up   ", "Group Down ", "           ",
    "           ", "           ", "Lamp       ", "None       "};

}  // namespace

const char* KeyFunctionText(uint8_t code) {
  return code < 16 ? kKeyFunctionTexts[code] : "           ";
}

uint8_t KeyFunctionStepUp(uint8_t code) {
  uint8_t next = static_cast<uint8_t>((code + 1) % 16);
  return next == 11 ? kKeyNone : next;
}

uint8_t KeyFunctionStepDown(uint8_t code) {
  uint8_t next = static_cast<uint8_t>((code + 15) % 16);
  return next == 14 ? kKeyGroupDown : next;
}

uint8_t TxInhibitStored(double seconds) {
  double twice = seconds * 2.0;
  if (!(twice >= 0.0)) return 0;
  if (twice > 255.0) return 255;
  return static_cast<uint8_t>(twice);
}

bool GeneralBlockView::IsFixedCall(int s, int g) const {
  return b_[0x1C] == s && b_[0x1D] == g;
}

void GeneralBlockView::SetFixedCall(int s, int g) {
  b_[0x1C] = static_cast<uint8_t>(s);
  b_[0x1D] = static_cast<uint8_t>(g);
}

void GeneralBlockView::ClearFixedCall() {
  b_[0x1C] = 0xFF;
  b_[0x1D] = 0xFF;
}

void GeneralBlockView::ClearFixedCallIf(int s, int g) {
  if (IsFixedCall(s, g)) ClearFixedCall();
}

bool GeneralBlockView::SysNumberDisplay() const { return BitSet(b_[0x1E], 0); }
void GeneralBlockView::SetSysNumberDisplay(bool yes) { PutBit(b_[0x1E], 0, yes); }
bool GeneralBlockView::DisplaySysGrpNumber() const { return BitSet(b_[0x1E], 1); }
void GeneralBlockView::SetDisplaySysGrpNumber(bool on) { PutBit(b_[0x1E], 1, on); }
bool GeneralBlockView::ClearToTalk() const { return BitSet(b_[0x1E], 2); }
void GeneralBlockView::SetClearToTalk(bool yes) { PutBit(b_[0x1E], 2, yes); }

SystemSearch GeneralBlockView::GetSystemSearch() const {
  if (BitSet(b_[0x1E], 3)) return SystemSearch::None;
  return BitSet(b_[0x1E], 4) ? SystemSearch::Manual : SystemSearch::Auto;
}

void GeneralBlockView::SetSystemSearch(SystemSearch search) {
  PutBit(b_[0x1E], 3, search == SystemSearch::None);
  PutBit(b_[0x1E], 4, search != SystemSearch::Auto);
}

bool GeneralBlockView::FreeSysRingBack() const { return !BitSet(b_[0x1E], 5); }
void GeneralBlockView::SetFreeSysRingBack(bool yes) { PutBit(b_[0x1E], 5, !yes); }
bool GeneralBlockView::RevertLastCalled() const { return BitSet(b_[0x1E], 6); }
void GeneralBlockView::SetRevertLastCalled(bool on) { PutBit(b_[0x1E], 6, on); }

bool GeneralBlockView::SelectiveCallLed() const { return !BitSet(b_[0x1F], 0); }
void GeneralBlockView::SetSelectiveCallLed(bool yes) { PutBit(b_[0x1F], 0, !yes); }

bool GeneralBlockView::CloneMode() const { return BitSet(b_[0x20], 0); }
void GeneralBlockView::SetCloneMode(bool enable) { PutBit(b_[0x20], 0, enable); }
bool GeneralBlockView::TestMode() const { return BitSet(b_[0x20], 2); }
void GeneralBlockView::SetTestMode(bool enable) { PutBit(b_[0x20], 2, enable); }
bool GeneralBlockView::MainProgMode() const { return BitSet(b_[0x20], 4); }
void GeneralBlockView::SetMainProgMode(bool enable) { PutBit(b_[0x20], 4, enable); }

bool GeneralBlockView::AnyKeyHas(uint8_t code) const {
  for (int k = 0; k < kSwitchKeyCount; ++k)
    if (b_[0x22 + static_cast<size_t>(k)] == code) return true;
  return false;
}

void GeneralBlockView::UpdateKeyMarkers() {
  b_[0x29] = AnyKeyHas(kKeySystemScan) ? 0x00 : 0xFF;
  b_[0x2A] = AnyKeyHas(kKeyDelAdd) ? 0x00 : 0xFF;
}

bool GeneralBlockView::HasPassword() const {
  for (uint8_t b : Password())
    if (b != 0xFF) return true;
  return false;
}

std::span<uint8_t, 32> GeneralBlockView::MessageLine(int line) const {
  return std::span<uint8_t, 32>(b_.data() + (line == 0 ? 0x40 : 0x60), 32);
}

}  // namespace rm

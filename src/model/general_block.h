// Field layout of the 128-byte GeneralBlock (image 0x1180-0x11FF): model identity,
// radio-wide times and options, switch functions, password and embedded message.
// The view reads and writes in place; bits no field names are never touched.
// Yes/No fields read true for "Yes".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/block_layouts.h"

namespace rm {

constexpr size_t kGeneralBlockSize = 128;
using GeneralBytes = std::span<uint8_t, kGeneralBlockSize>;

constexpr char kModelCode[] = "R640";
constexpr size_t kIdentitySize = 7;  // GeneralBlock 0x00-0x06
constexpr size_t kPasswordSize = 10;
constexpr int kMessageLineCount = 2;

// The six key bytes 0x22-0x27: five switches the user sets and a sixth that is only
// read (it holds "Lamp" after New).
enum class SwitchKey : uint8_t { S = 0, A = 1, B = 2, C = 3, Monitor = 4, Sixth = 5 };
constexpr int kSwitchKeyCount = 6;

// Key function codes.
constexpr uint8_t kKeySystemScan = 0;
constexpr uint8_t kKeyDelAdd = 1;
constexpr uint8_t kKeyRfLow = 2;
constexpr uint8_t kKeyMonitor = 3;
constexpr uint8_t kKeyFixedCall = 4;
constexpr uint8_t kKeyAlpSysGrp = 5;
constexpr uint8_t kKeyAutoTel = 6;
constexpr uint8_t kKeySystemUp = 7;
constexpr uint8_t kKeySystemDown = 8;
constexpr uint8_t kKeyGroupUp = 9;
constexpr uint8_t kKeyGroupDown = 10;
constexpr uint8_t kKeyLamp = 14;
constexpr uint8_t kKeyNone = 15;
constexpr int kKeyFunctionTextWidth = 11;

// The 11-character text of a key function code ("System Scan", "Del/Add    ", ...);
// codes 11-13 and any code above 15 are 11 spaces.
const char* KeyFunctionText(uint8_t code);
// The switch editor's steps: up 0, 1, ..., 10, 15, 0; down 15, 10, 9, ..., 0, 15.
uint8_t KeyFunctionStepUp(uint8_t code);
uint8_t KeyFunctionStepDown(uint8_t code);

enum class SystemSearch : uint8_t { None, Auto, Manual };

// Time conversions shared by the editor and the report.
inline int TimeOutSeconds(uint8_t stored) { return stored * 15; }  // 0x15, 0x16
inline uint8_t TimeOutStored(int seconds) { return static_cast<uint8_t>(seconds / 15); }
inline double TxInhibitSeconds(uint8_t stored) { return stored * 0.5; }  // 0x1B
// Entered seconds x 2, fraction dropped; the caller holds the value to 0.5..8.0 first.
uint8_t TxInhibitStored(double seconds);

class GeneralBlockView {
 public:
  explicit GeneralBlockView(GeneralBytes bytes) : b_(bytes) {}
  GeneralBytes Bytes() const { return b_; }

  // Identity 0x00-0x06: "R640", band character, 0x00, band index.
  std::span<uint8_t, kIdentitySize> Identity() const {
    return std::span<uint8_t, kIdentitySize>(FieldBytes(b_, layout::kIdentity));
  }
  uint8_t BandChar() const { return Identity()[4]; }

  // 0x14 (derived): lowest system with an active group, 0xFF none.
  uint8_t FirstSystem() const { return Get(layout::kFirstSystem); }
  void SetFirstSystem(uint8_t s) { Set(layout::kFirstSystem, s); }

  // Stored units: T.O.T. 15 s, delays 1 s, TX Inhibit Time 0.5 s.
  uint8_t TotTelephone() const { return Get(layout::kTotTelephone); }
  void SetTotTelephone(uint8_t v) { Set(layout::kTotTelephone, v); }
  uint8_t TotDispatch() const { return Get(layout::kTotDispatch); }
  void SetTotDispatch(uint8_t v) { Set(layout::kTotDispatch, v); }
  uint8_t DropOutDelayTime() const { return Get(layout::kDropOutDelayTime); }
  void SetDropOutDelayTime(uint8_t v) { Set(layout::kDropOutDelayTime, v); }
  uint8_t DwellTime() const { return Get(layout::kDwellTime); }
  void SetDwellTime(uint8_t v) { Set(layout::kDwellTime, v); }
  uint8_t TranspondDelayTime() const { return Get(layout::kTranspondDelayTime); }
  void SetTranspondDelayTime(uint8_t v) { Set(layout::kTranspondDelayTime, v); }
  uint8_t TxInhibitTime() const { return Get(layout::kTxInhibitTime); }
  void SetTxInhibitTime(uint8_t v) { Set(layout::kTxInhibitTime, v); }

  // Fixed revert call 0x1C/0x1D: system 0..15 and group 0..9, both 0xFF for none.
  uint8_t FixedCallSystem() const { return Get(layout::kFixedCallSystem); }
  uint8_t FixedCallGroup() const { return Get(layout::kFixedCallGroup); }
  bool IsFixedCall(int s, int g) const;
  void SetFixedCall(int s, int g);
  void ClearFixedCall();
  // Clears the setting when it points at group g of system s.
  void ClearFixedCallIf(int s, int g);

  // Byte 0x1E.
  bool SysNumberDisplay() const;  // bit 0, 1 = Yes
  void SetSysNumberDisplay(bool yes);
  bool DisplaySysGrpNumber() const;  // bit 1: 1 "Sys#/Grp#", 0 "Grp Name"
  void SetDisplaySysGrpNumber(bool on);
  bool ClearToTalk() const;  // bit 2, 1 = Yes
  void SetClearToTalk(bool yes);
  SystemSearch GetSystemSearch() const;  // bits 3-4
  void SetSystemSearch(SystemSearch search);
  bool FreeSysRingBack() const;  // bit 5, 0 = Yes
  void SetFreeSysRingBack(bool yes);
  bool RevertLastCalled() const;  // bit 6: 1 "Last Called", 0 "Last Used"
  void SetRevertLastCalled(bool on);

  // Byte 0x1F bit 0.
  bool SelectiveCallLed() const;  // 0 = Yes
  void SetSelectiveCallLed(bool yes);

  // Byte 0x20, the mode bits: 1 = "Enable".
  bool CloneMode() const;  // bit 0
  void SetCloneMode(bool enable);
  bool TestMode() const;  // bit 2
  void SetTestMode(bool enable);
  bool MainProgMode() const;  // bit 4
  void SetMainProgMode(bool enable);

  // Bytes 0x22-0x27.
  uint8_t KeyFunction(SwitchKey key) const { return Get(*layout::kKeyFunctions[static_cast<size_t>(key)]); }
  void SetKeyFunction(SwitchKey key, uint8_t code) { Set(*layout::kKeyFunctions[static_cast<size_t>(key)], code); }
  bool AnyKeyHas(uint8_t code) const;

  // Byte 0x28: 0 "SysUp/Down", 1 "GrpUp/Down".
  uint8_t KnobSelect() const { return Get(layout::kKnobSelect); }
  void SetKnobSelect(uint8_t v) { Set(layout::kKnobSelect, v); }

  // Derived 0x29 ("System Scan" on some key: 0x00, else 0xFF) and 0x2A (same for
  // "Del/Add"). UpdateKeyMarkers recomputes both from the six key bytes.
  uint8_t SystemScanMarker() const { return Get(layout::kSystemScanMarker); }
  uint8_t DelAddMarker() const { return Get(layout::kDelAddMarker); }
  void UpdateKeyMarkers();
  // The system lockout bit applies only while 0x29 is 0x00 and 0x2A is 0xFF; the scan
  // weight only while 0x29 is 0x00.
  bool SystemLockoutApplies() const { return SystemScanMarker() == 0x00 && DelAddMarker() == 0xFF; }
  bool ScanWeightApplies() const { return SystemScanMarker() == 0x00; }

  // 0x36-0x3F: ASCII, unused positions 0xFF; all 0xFF means no password.
  std::span<uint8_t, kPasswordSize> Password() const {
    return std::span<uint8_t, kPasswordSize>(FieldBytes(b_, layout::kPassword));
  }
  bool HasPassword() const;

  // Embedded message lines 0 and 1 (0x40 and 0x60), 32 bytes each.
  std::span<uint8_t, 32> MessageLine(int line) const;

 private:
  uint8_t Get(const FieldLayout& f) const { return static_cast<uint8_t>(GetField(b_, f)); }
  void Set(const FieldLayout& f, unsigned v) const { SetField(b_, f, v); }

  GeneralBytes b_;
};

}  // namespace rm

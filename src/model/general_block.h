// Field layout of the 128-byte GeneralBlock (image 0x1180-0x11FF): model identity,
// radio-wide times and options, switch functions, password and embedded message.
// The view reads and writes in place; bits no field names are never touched.
// Yes/No fields read true for "Yes".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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
inline int TimeOutSeconds(uint8_t stored) { return stored * 15; }        // 0x15, 0x16
inline uint8_t TimeOutStored(int seconds) { return static_cast<uint8_t>(seconds / 15); }
inline double TxInhibitSeconds(uint8_t stored) { return stored * 0.5; }  // 0x1B
// Entered seconds x 2, fraction dropped; the caller holds the value to 0.5..8.0 first.
uint8_t TxInhibitStored(double seconds);

class GeneralBlockView {
 public:
  explicit GeneralBlockView(GeneralBytes bytes) : b_(bytes) {}
  GeneralBytes Bytes() const { return b_; }

  // Identity 0x00-0x06: "R640", band character, 0x00, band index.
  std::span<uint8_t, kIdentitySize> Identity() const { return b_.subspan<0, kIdentitySize>(); }
  uint8_t BandChar() const { return b_[0x04]; }
  uint8_t BandIndex() const { return b_[0x06]; }

  // 0x14 (derived): lowest system with an active group, 0xFF none.
  uint8_t FirstSystem() const { return b_[0x14]; }
  void SetFirstSystem(uint8_t s) { b_[0x14] = s; }

  // Stored units: T.O.T. 15 s, delays 1 s, TX Inhibit Time 0.5 s.
  uint8_t TotTelephone() const { return b_[0x15]; }
  void SetTotTelephone(uint8_t v) { b_[0x15] = v; }
  uint8_t TotDispatch() const { return b_[0x16]; }
  void SetTotDispatch(uint8_t v) { b_[0x16] = v; }
  uint8_t DropOutDelayTime() const { return b_[0x17]; }
  void SetDropOutDelayTime(uint8_t v) { b_[0x17] = v; }
  uint8_t DwellTime() const { return b_[0x18]; }
  void SetDwellTime(uint8_t v) { b_[0x18] = v; }
  uint8_t TranspondDelayTime() const { return b_[0x1A]; }
  void SetTranspondDelayTime(uint8_t v) { b_[0x1A] = v; }
  uint8_t TxInhibitTime() const { return b_[0x1B]; }
  void SetTxInhibitTime(uint8_t v) { b_[0x1B] = v; }

  // Fixed revert call 0x1C/0x1D: system 0..15 and group 0..9, both 0xFF for none.
  uint8_t FixedCallSystem() const { return b_[0x1C]; }
  uint8_t FixedCallGroup() const { return b_[0x1D]; }
  bool IsFixedCall(int s, int g) const;
  void SetFixedCall(int s, int g);
  void ClearFixedCall();
  // Clears the setting when it points at group g of system s.
  void ClearFixedCallIf(int s, int g);

  // Byte 0x1E.
  bool SysNumberDisplay() const;         // bit 0, 1 = Yes
  void SetSysNumberDisplay(bool yes);
  bool DisplaySysGrpNumber() const;      // bit 1: 1 "Sys#/Grp#", 0 "Grp Name"
  void SetDisplaySysGrpNumber(bool on);
  bool ClearToTalk() const;              // bit 2, 1 = Yes
  void SetClearToTalk(bool yes);
  SystemSearch GetSystemSearch() const;  // bits 3-4
  void SetSystemSearch(SystemSearch search);
  bool FreeSysRingBack() const;          // bit 5, 0 = Yes
  void SetFreeSysRingBack(bool yes);
  bool RevertLastCalled() const;         // bit 6: 1 "Last Called", 0 "Last Used"
  void SetRevertLastCalled(bool on);

  // Byte 0x1F bit 0.
  bool SelectiveCallLed() const;         // 0 = Yes
  void SetSelectiveCallLed(bool yes);

  // Byte 0x20, the mode bits: 1 = "Enable".
  bool CloneMode() const;                // bit 0
  void SetCloneMode(bool enable);
  bool TestMode() const;                 // bit 2
  void SetTestMode(bool enable);
  bool MainProgMode() const;             // bit 4
  void SetMainProgMode(bool enable);

  // Bytes 0x22-0x27.
  uint8_t KeyFunction(SwitchKey key) const { return b_[0x22 + static_cast<size_t>(key)]; }
  void SetKeyFunction(SwitchKey key, uint8_t code) {
    b_[0x22 + static_cast<size_t>(key)] = code;
  }
  bool AnyKeyHas(uint8_t code) const;

  // Byte 0x28: 0 "SysUp/Down", 1 "GrpUp/Down".
  uint8_t KnobSelect() const { return b_[0x28]; }
  void SetKnobSelect(uint8_t v) { b_[0x28] = v; }

  // Derived 0x29 ("System Scan" on some key: 0x00, else 0xFF) and 0x2A (same for
  // "Del/Add"). UpdateKeyMarkers recomputes both from the six key bytes.
  uint8_t SystemScanMarker() const { return b_[0x29]; }
  uint8_t DelAddMarker() const { return b_[0x2A]; }
  void UpdateKeyMarkers();
  // The system lockout bit applies only while 0x29 is 0x00 and 0x2A is 0xFF; the scan
  // weight only while 0x29 is 0x00.
  bool SystemLockoutApplies() const { return b_[0x29] == 0x00 && b_[0x2A] == 0xFF; }
  bool ScanWeightApplies() const { return b_[0x29] == 0x00; }

  // 0x36-0x3F: ASCII, unused positions 0xFF; all 0xFF means no password.
  std::span<uint8_t, kPasswordSize> Password() const { return b_.subspan<0x36, kPasswordSize>(); }
  bool HasPassword() const;

  // Embedded message lines 0 and 1 (0x40 and 0x60), 32 bytes each.
  std::span<uint8_t, 32> MessageLine(int line) const;

 private:
  GeneralBytes b_;
};

}  // namespace rm

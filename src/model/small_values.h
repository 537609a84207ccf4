// Small option values shared by the editors and the report: Yes/No flags, power,
// option signalling, scan weight and their texts.
#pragma once

#include <cstdint>

namespace rm {

// Flag texts: three characters each, "No " with its trailing space.
constexpr const char* kYesText = "Yes";
constexpr const char* kNoText = "No ";
constexpr const char* kNotApplicableText = "***";  // where a setting does not apply

inline const char* YesNoText(bool yes) { return yes ? kYesText : kNoText; }

// Power: two bits. 3 "Hi ", 2 "Med", 1 or 0 "Low"; the editors write 1 for Low.
constexpr uint8_t kPowerLow = 1;
constexpr uint8_t kPowerMed = 2;
constexpr uint8_t kPowerHi = 3;
const char* PowerText(uint8_t power);
// Space/F2 steps down Hi -> Med -> Low -> Hi; Shift steps up Low -> Med -> Hi -> Low.
// A stored 0 counts as Low.
uint8_t PowerStepDown(uint8_t power);
uint8_t PowerStepUp(uint8_t power);

// Option signalling: two bits, 2 "Yes", 3 "No ". The editors write only 2 or 3; any
// value other than 2 reads "No " and switches to 2.
constexpr uint8_t kOptionSignallingYes = 2;
constexpr uint8_t kOptionSignallingNo = 3;
inline const char* OptionSignallingText(uint8_t value) { return YesNoText(value == kOptionSignallingYes); }
inline uint8_t OptionSignallingToggled(uint8_t value) {
  return value == kOptionSignallingYes ? kOptionSignallingNo : kOptionSignallingYes;
}

// Scan weight 1..8, stored as weight - 1 in three bits.
constexpr int kMinScanWeight = 1;
constexpr int kMaxScanWeight = 8;

// Home repeater 1..20 (five bits), area code 0 or 1 (one bit).
constexpr int kMinHomeRepeater = 1;
constexpr int kMaxHomeRepeater = 20;

}  // namespace rm

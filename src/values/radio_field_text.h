// The texts the radio-wide editors show for their values: the Optional Feature screen,
// the DTMF Decode, DTMF Encode and Mode pop-ups, the test channels and the embedded
// message. They are the one place these values become text, so the screens, the
// printed report and test mode read the same characters; each returns exactly what the
// screen writes into the field (fixed width, "***" placeholders where a setting does
// not apply). They only read the model.
#pragma once

#include <string>

#include "model/radio_model.h"

namespace rm {

// ---- Optional Feature --------------------------------------------------------------

enum class FeatureTime : uint8_t {
  TotDispatch,     // GeneralBlock 0x16, units of 15 s, "%3d" seconds
  TotTelephone,    // 0x15, the same
  DropOutDelay,    // 0x17, seconds, "%3d"
  Dwell,           // 0x18
  TranspondDelay,  // 0x1A
  TxInhibit,       // 0x1B, units of 0.5 s, "%3.1f"
};
// The stored value in the field's unit (seconds) and as the field shows it. A stored
// 0xFF shows as "3825" for a time-out timer: the text may be wider than the field.
double FeatureTimeSeconds(RadioModel& model, FeatureTime time);
std::string FeatureTimeText(RadioModel& model, FeatureTime time);

// The 11-character key function text of a switch.
std::string SwitchFunctionText(RadioModel& model, SwitchKey key);

std::string KnobSelectText(RadioModel& model);        // "SysUp/Down", "GrpUp/Down", or ""
std::string RevertSysTypeText(RadioModel& model);     // "Last Used", "Last Called"
std::string FreeSysRingBackText(RadioModel& model);   // "Yes", "No "
std::string ClearToTalkText(RadioModel& model);       // "Yes", "No "
std::string SystemSearchText(RadioModel& model);      // "None  ", "Auto  ", "Manual"
std::string DisplayCharacterText(RadioModel& model);  // "Grp Name ", "Sys#/Grp#"
// Sys Number Display means nothing while the display shows "Sys#/Grp#" and no key has
// "ALP/sys.grp": then it shows "***" and cannot be changed.
bool SysNumberDisplayApplies(RadioModel& model);
std::string SysNumberDisplayText(RadioModel& model);  // "Yes", "No ", "***"
std::string SelectiveCallLedText(RadioModel& model);  // "Yes", "No "

// ---- DTMF Decode -------------------------------------------------------------------

// The D.B.D. code, the responses and auto reset mean something only once a primary or
// secondary code exists; each response only with its own code.
bool DecodeResponseApplies(RadioModel& model, DecodeCode code);
bool AutoResetTimerApplies(RadioModel& model);
// The code's digits; the D.B.D. code shows "*******" while no code exists.
std::string DecodeCodeText(RadioModel& model, DecodeCode code);
// Primary and secondary: "Transpond", "Alert    ", "*********". D.B.D.: "TX/RX Inhibit",
// "TX Inhibit   ", "*************".
std::string DecodeResponseText(RadioModel& model, DecodeCode code);
std::string AutoResetText(RadioModel& model);       // "Enable ", "Disable", "*******"
std::string AutoResetTimerText(RadioModel& model);  // "%3d" seconds, "Off" for 0, "***"

// ---- DTMF Encode -------------------------------------------------------------------

std::string KeypadText(RadioModel& model);          // "12Key", "16Key"
std::string SidetoneText(RadioModel& model);        // "Enable ", "Disable"
std::string ManualDialText(RadioModel& model);      // also "*******" with 16 keys
std::string AutodialSwitchText(RadioModel& model);  // also "*******" with 16 keys
// These apply only while autodial is on (12 keys and Autodial enabled).
std::string MemoryWriteText(RadioModel& model);    // "Enable ", "Disable", "*******"
std::string DigitTimeText(RadioModel& model);      // "%2d" digits/s, "**"
std::string FirstDigitText(RadioModel& model);     // "%4d" ms, "****"
std::string StarHashDigitText(RadioModel& model);  // "%4d" ms, "****"
// Memory m = 0..8: its digits, or sixteen "*".
std::string AutodialMemoryText(RadioModel& model, int m);

// ---- Mode ----------------------------------------------------------------------------

enum class RadioMode : uint8_t { Test, MainProg, Clone };
std::string ModeText(RadioModel& model, RadioMode mode);  // "Enable ", "Disable"

// ---- Test channels and embedded message ----------------------------------------------

// "( 450-470 MHz Radio )" for the current variant.
std::string TestBandText(RadioModel& model);
// Channel c = 0..9: the nine-character frequency, nine spaces when blank.
std::string TestReceiveText(RadioModel& model, int c);
std::string TestTransmitText(RadioModel& model, int c);

// Line 0 or 1: the 32 stored bytes as they are (0xFF and NUL included).
std::string MessageLineBytes(RadioModel& model, int line);

}  // namespace rm

// The display text of every field of the trunking and conventional system editors, the
// repeater window and their System Data windows: one routine per field, used both by the
// screens and by the printed report, so that paper and screen always agree.
//
// Group and repeater values are read from the system's table as the screens show it (the
// edit buffer while an editor has it open, else the block); header values from the
// system's working block.
// Every routine accepts any byte values (data loaded from a file or a radio) and reads
// nothing outside its block or record.
#pragma once

#include <string>

#include "model/radio_model.h"

namespace rm {

// ---- Shared ----------------------------------------------------------------------------
// "* " when the fixed revert call key is in use and group g of system s is the fixed
// revert call, else two spaces (the "F" column of both editors).
std::string FixedCallMarkText(RadioModel& m, int s, int g);
// The 8 name bytes of the system, NUL and 0xFF as spaces.
std::string SystemNameText(RadioModel& m, int s);
// "Yes"/"No " from byte 0x01 bit 7, or "***" while the lockout does not apply.
std::string SystemLockoutText(RadioModel& m, int s);
// The variant's band, "450-470 MHz" (conventional editor title row).
std::string BandText(RadioModel& m);

// ---- Trunking groups (the system's table) ----------------------------------------------
std::string TrunkingEncodeIdText(RadioModel& m, int s, int g);  // "%3d", or three spaces
std::string TrunkingDecodeIdText(RadioModel& m, int s, int g);
std::string TrunkingGroupNameText(RadioModel& m, int s, int g);  // four spaces for a blank group
std::string TrunkingPowerText(RadioModel& m, int s, int g);      // "Hi ", "Med", "Low"
std::string TrunkingCallText(RadioModel& m, int s, int g);
std::string TrunkingOptionSignallingText(RadioModel& m, int s, int g);
std::string TrunkingGroupLockoutText(RadioModel& m, int s, int g);
std::string TrunkingTranspondText(RadioModel& m, int s, int g);
std::string TrunkingTalkaroundText(RadioModel& m, int s, int g);
// The whole row as the trunking editor writes it from column 5: 71 characters for a
// group in use, 68 for a blank one.
std::string TrunkingGroupRowText(RadioModel& m, int s, int g);

// ---- Trunking System Data (working block) ----------------------------------------------
std::string ScanWeightText(RadioModel& m, int s);  // "%1d", or "*" while it does not apply
std::string AutoTelSearchText(RadioModel& m, int s);
std::string TaBusyLockoutText(RadioModel& m, int s);
std::string FixedIdText(RadioModel& m, int s, FixedIdSlot slot);  // "%3d" or spaces
// "Yes"/"No ", or "***" while that fixed ID is blank.
std::string FixedIdCallIndicatorText(RadioModel& m, int s, FixedIdSlot slot);
std::string FixedIdOptionSignallingText(RadioModel& m, int s, FixedIdSlot slot);
std::string BlockIdStartText(RadioModel& m, int s, BlockIdRange range);  // "%3d" or spaces
std::string BlockIdStopText(RadioModel& m, int s, BlockIdRange range);

// ---- Repeater window (working block and the system's table) ----------------------------
std::string AreaCodeText(RadioModel& m, int s);      // "%1d"
std::string HomeRepeaterText(RadioModel& m, int s);  // "%-2d", or two spaces above 20
// The home repeater in the edit buffer has a receive frequency; false for a number
// outside 1..20, which only loaded data can hold.
bool HomeRepeaterHasReceive(RadioModel& m, int s);
std::string RepeaterReceiveText(RadioModel& m, int s, int r);   // nine characters
std::string RepeaterTransmitText(RadioModel& m, int s, int r);  // nine spaces when blank
std::string RepeaterTelText(RadioModel& m, int s, int r);       // "Yes"/"No "

// ---- Conventional groups (the system's table) ------------------------------------------
std::string ConventionalReceiveText(RadioModel& m, int s, int g);  // "%9.5f" or nine spaces
std::string ConventionalTransmitText(RadioModel& m, int s, int g);
std::string ConventionalDecodeText(RadioModel& m, int s, int g);  // five characters
std::string ConventionalEncodeText(RadioModel& m, int s, int g);
std::string ConventionalGroupNameText(RadioModel& m, int s, int g);
std::string ConventionalPowerText(RadioModel& m, int s, int g);
std::string ConventionalCallText(RadioModel& m, int s, int g);
std::string ConventionalOptionSignallingText(RadioModel& m, int s, int g);
std::string ConventionalBusyLockoutText(RadioModel& m, int s, int g);
// The whole row as the conventional editor writes it from column 6: 67 characters.
std::string ConventionalGroupRowText(RadioModel& m, int s, int g);

}  // namespace rm

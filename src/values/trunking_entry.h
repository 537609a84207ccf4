// Typed text and option keys to stored bytes for the trunking editor and its System Data
// window. Group routines work on the trunking edit buffer, header routines on the
// system's working block.
#pragma once

#include <string>

#include "model/radio_model.h"
#include "values/field_entry.h"

namespace rm {

// The text the name field starts with: the stored bytes up to a NUL, four spaces for a
// blank group or an unset name.
std::string TrunkingNameFieldText(RadioModel& m, int g);

// Encode ID: an emptied field removes it; Enter stores it (and, on a blank group, the
// same ID as decode ID, which puts the group in use).
EntryOutcome EnterEncodeId(RadioModel& m, int g, const TypedField& f);
// Decode ID: an emptied field clears the whole group and a fixed revert call on it.
EntryOutcome EnterDecodeId(RadioModel& m, int s, int g, const TypedField& f);
EntryOutcome EnterTrunkingGroupName(RadioModel& m, int g, const TypedField& f);

// Option columns 3 (Pwr) to 8 (TlkArnd) of a group in use. down: the Space/F2 step of
// the power column; every other column toggles either way. False when nothing applies.
bool StepTrunkingOption(RadioModel& m, int g, int column, bool down);

// ---- System Data window ----
EntryOutcome EnterFixedId(RadioModel& m, int s, FixedIdSlot slot, const TypedField& f);
// Keeps each range either blank or 1 <= start <= stop <= 250.
EntryOutcome EnterBlockId(RadioModel& m, int s, BlockIdRange range, bool stop, const TypedField& f);

// Space/F2 on the toggle rows: 1 system lockout (while it applies), 3 Auto TEL Search,
// 4 TA busy channel lockout, 6 call indicator and 7 option signalling of the fixed ID
// of sub-column sub (while that ID is set). False when the row has nothing to toggle.
bool ToggleTrunkingSystemData(RadioModel& m, int s, int row, int sub);

}  // namespace rm

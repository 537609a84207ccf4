// Typed text and option keys to stored bytes for the conventional editor. Everything
// here works on the conventional edit buffer.
#pragma once

#include <string>

#include "model/radio_model.h"
#include "values/field_entry.h"

namespace rm {

// The text the name field starts with: the stored bytes up to a NUL, four spaces for an
// unset name.
std::string ConventionalNameFieldText(RadioModel& m, int g);

// Receive: an emptied field clears the whole group (and a fixed revert call on it), even
// when left with Esc; Enter stores the frequency held to the band.
EntryOutcome EnterReceive(RadioModel& m, int s, int g, const TypedField& f);
// Transmit: a blank field blanks the transmit frequency and the encode tone; Enter stores
// the typed frequency; F6 / Shift+F6 as the key derive it from the receive frequency.
EntryOutcome EnterTransmit(RadioModel& m, int g, const TypedField& f);

// Decode and encode tones. First the checks that need nothing but the typed field
// (a tone needs the frequencies it belongs to); `cleared` is set when the field was
// emptied with Enter, which clears the tone and then counts as not edited.
struct ToneCheck {
  EntryOutcome outcome;
  bool cleared = false;
  bool proceed = false;   // the receive frequency is present: go on with the tone
  bool openList = false;  // F2 asks for the SG/DSG list
};
ToneCheck CheckToneEntry(RadioModel& m, int g, ToneWhich which, const TypedField& f);
// Then store the text: the typed one, the one shown when the field was only passed over
// (so a loaded word is rewritten in the form this program writes, and an out-of-range SG
// value is held with two beeps), the list's choice, or empty to clear. edited: the user
// typed it, so a malformed text gives "Invalid data." (the key still acts). With F6 /
// Shift+F6 on the encode column and both frequencies present the decode word is copied.
EntryOutcome StoreToneEntry(RadioModel& m, int g, ToneWhich which, std::string& text, bool edited, KeyCode key);

EntryOutcome EnterConventionalGroupName(RadioModel& m, int g, const TypedField& f);

// After Enter in a group in use: flags bit 2 says whether the channels differ.
void AfterEnterInGroup(RadioModel& m, int g);

// Option columns 5 (Pwr) to 8 (Bsy) of a group in use; as the trunking routine.
bool StepConventionalOption(RadioModel& m, int g, int column, bool down);

// System Data window of either format: Space/F2 on the lockout row, while the lockout
// applies.
bool ToggleSystemLockout(RadioModel& m, int s);

// Group copy: the whole record of group `from` over group `to` in the edit buffer of
// the system's format (8 bytes trunking, 14 conventional). Nothing when they are equal.
void CopyGroupRecord(RadioModel& m, int s, int from, int to);

}  // namespace rm

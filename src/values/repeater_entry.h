// Typed text and keys to stored bytes for the repeater window of a trunking system: the
// area code and home repeater go to the working block at once, the 20 repeaters to the
// trunking edit buffer.
#pragma once

#include <string>

#include "model/radio_model.h"
#include "values/field_entry.h"

namespace rm {

// The text the home repeater field starts with: "%-2d", two spaces for 0 and 31.
std::string HomeRepeaterFieldText(RadioModel& m, int s);

EntryOutcome EnterAreaCode(RadioModel& m, int s, const TypedField& f);      // above 1: 1
EntryOutcome EnterHomeRepeater(RadioModel& m, int s, const TypedField& f);  // 1..20
void ToggleAreaCode(RadioModel& m, int s);
void StepHomeRepeater(RadioModel& m, int s, bool up);  // 20 is followed by 1

// A receive or transmit field of repeater r: clearing, the typed frequency held to the
// band, the derived transmit frequency for a new receive frequency, F6 / Shift+F6.
EntryOutcome EnterRepeaterFrequency(RadioModel& m, int r, FrequencyWhich which, const TypedField& f);
// Space/F2 on TEL of a repeater with a receive frequency.
bool ToggleRepeaterTel(RadioModel& m, int r);

}  // namespace rm

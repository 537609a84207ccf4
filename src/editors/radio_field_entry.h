// How the radio-wide editors turn what was typed or stepped into stored values: the
// number fields of the Optional Feature screen and the auto reset timer, the DTMF code
// and memory fields, and the storing of each time value. No screen here: a screen hands
// over the field's text, whether it was edited and the key that closed it, and acts on
// the answer (beeps, a message, the store).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editors/radio_field_text.h"
#include "screen/key_codes.h"

namespace rm {

// A number field's range and step, in the unit the field shows. Stepping up from the
// top gives the bottom and down from the bottom gives the top.
struct NumberRule {
  double min;
  double max;
  double step;
  bool decimal;  // read as a decimal number, else as a whole number
};
constexpr NumberRule kTimeOutRule{15, 600, 15, false};       // T.O.T. items, seconds
constexpr NumberRule kDelayRule{0, 254, 1, false};           // delays, dwell, auto reset timer
constexpr NumberRule kTxInhibitRule{0.5, 8.0, 0.5, true};
NumberRule FeatureTimeRule(FeatureTime time);

struct NumberEntry {
  bool refused = false;  // edited, closed with Enter and holding a space: store nothing
  bool clamped = false;  // held to the range: beep twice
  double value = 0;      // what to store, in the field's unit
};
// text: the field as edited, or (not edited) the value's full text as shown, so that a
// stored value wider than the field is read whole. Space/F2 step up, their Shift forms
// step down, whatever else closed the field only reads it.
NumberEntry ResolveNumberEntry(const NumberRule& rule, std::string_view text, bool edited,
                               KeyCode closing);

// Stores seconds into the time field: T.O.T. as seconds / 15, the delays as seconds,
// TX Inhibit Time as seconds x 2 with the fraction dropped. The value is in range.
void StoreFeatureTime(RadioModel& model, FeatureTime time, double seconds);

// An edited DTMF code or autodial memory.
struct CodeEntry {
  bool cleared = false;  // empty or all blanks: beep once; means "no code"
  bool invalid = false;  // a blank among the digits: "Invalid data. Press any key."
  bool store = false;    // closed with Enter: store `text` (empty for no code)
  std::string text;
};
CodeEntry ResolveCodeEntry(std::string_view text, KeyCode closing);

}  // namespace rm

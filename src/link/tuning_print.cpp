/*
 * Turns the tuning bytes of a radio model into names, titles, frequencies and a printed list.
 * Values are looked up by item and deviation point, and only the maximum deviation item has more
 * than one point. TuningPrint walks all items and points itself and builds its lines from the same
 * value and frequency lookups that are offered to other callers. Nothing here changes the model.
 */
#include "link/tuning_print.h"

#include <cstdio>

#include "print/report.h"
#include "protocol/test_mode_link.h"
#include "values/radio_field_text.h"

namespace rm {

namespace {

// The position is the item number, so the order must agree with kPrintLabels and with the item
// numbers TuningValueOf expects.
constexpr const char* kItemNames[kTuningItemCount] = {
    "Squelch",
    "RF Power High",
    "RF Power Medium",
    "RF Power Low",
    "Maximum Deviation",
    "DSG Balance",
    "SG Fine Deviation",
    "DSG Fine Deviation",
    "LTR Code Fine Deviation",
    "DTMF Fine Deviation",
    "Battery Warning Level",
};

constexpr const char* kDeviationTitles[kDeviationPointCount] = {"Maximum Deviation (Test Frequency)",
                                                                "Maximum Deviation (Low)", "Maximum Deviation (Center)",
                                                                "Maximum Deviation (Hi)"};

// Low, Center, Hi by variant F1, F2, F3, F4, Sp.
constexpr const char* kPointFrequencies[kVariantCount][3] = {
    {"450.00000", "460.00000", "469.98750"}, {"470.00000", "480.00000", "489.98750"},
    {"490.00000", "500.00000", "511.9875"},  {"406.00000", "418.00000", "429.9875"},
    {"450.00000", "460.00000", "469.98750"},
};

// The empty slot is the maximum deviation item, which TuningPrint prints from kPrintPointLabels
// instead; a null here must not reach PrintText.
constexpr const char* kPrintLabels[kTuningItemCount] = {
    "Squelch                                      |",
    "RF Power High                                |",
    "RF Power Medium                              |",
    "RF Power Low                                 |",
    nullptr,
    "DSG Balance                                  |",
    "SG Fine Deviation                            |",
    "DSG Fine Deviation                           |",
    "LTR Code Fine Deviation                      |",
    "DTMF Fine Deviation                          |",
    "Battery Warning Level                        |",
};
constexpr const char* kPrintPointLabels[kDeviationPointCount] = {
    "Maximum Deviation (Test   : ", "Maximum Deviation (Low    : ", "Maximum Deviation (Center : ",
    "Maximum Deviation (Hi     : "};

constexpr int kIndent = 6;

// Prints one character count times as a line of its own. The count must not be negative, as the
// cast would make it enormous.
void Rule(Printout& out, char c, int count, int indent) {
  std::string rule(static_cast<size_t>(count), c);
  out.PrintText(1, indent, rule.c_str());
}

}  // namespace

const char* TuningItemName(int item) { return item >= 0 && item < kTuningItemCount ? kItemNames[item] : ""; }

const char* TuningTitle(int item, int point) {
  // An out-of-range point falls through to the plain item name, and an out-of-range item then
  // gives an empty string rather than null.
  if (item == kDeviationItem && point >= 0 && point < kDeviationPointCount) return kDeviationTitles[point];
  return TuningItemName(item);
}

std::string DeviationPointFrequency(RadioModel& model, int point) {
  if (point <= 0 || point >= kDeviationPointCount) return TestTransmitText(model, CurrentTestChannel(model));
  // The table has no column for point 0, hence the minus one: variant index 1 with point 3 gives
  // 489.98750. The variant is used as an index unchecked and must be 0 to 4.
  return kPointFrequencies[model.Variant()][point - 1];
}

int TuningShownValue(RadioModel& model, int item, int point) {
  // A stored 0 is shown as 1 and a stored 255 as 256, so code that stores a shown value has to
  // subtract one.
  return model.tuningBlock[TuningValueOf(item, point).offset] + 1;
}

void TuningPrint(Printout& out, RadioModel& model) {
  PrintReportPageTop(out, model, 1);
  Rule(out, '=', 78, 0);
  Rule(out, '=', 67, kIndent);
  out.PrintText(1, kIndent, "Tuning Mode");
  Rule(out, '=', 67, kIndent);
  char value[8];
  for (int item = 0; item < kTuningItemCount; ++item) {
    // The print-out counts the deviation points itself; an open adjustment keeps its own.
    const int points = item == kDeviationItem ? kDeviationPointCount : 1;
    for (int point = 0; point < points; ++point) {
      // Shown values of 1 to 256 pass through the remainder unchanged; it caps the text at three
      // digits for the small buffer.
      std::snprintf(value, sizeof value, "%3d", TuningShownValue(model, item, point) % 1000);
      if (item == kDeviationItem) {
        const std::string label =
            std::string(kPrintPointLabels[point]) + DeviationPointFrequency(model, point) + " MHz" + ")   |";
        // The label ends without a line feed, so the value printed next lands on the same line,
        // just after the bar.
        out.PrintText(0, kIndent, label.c_str());
      } else {
        out.PrintText(0, kIndent, kPrintLabels[item]);
      }
      out.PrintText(1, 1, value);
    }
  }
  Rule(out, '-', 67, kIndent);
  Rule(out, '=', 78, 0);
  out.PrintFormFeed();
}

}  // namespace rm

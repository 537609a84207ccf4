// The tuning values as text: the item names, the test frequency of each maximum
// deviation point, and the tuning data print-out.
#pragma once

#include <string>

#include "model/radio_model.h"
#include "print/printout.h"

namespace rm {

// "Squelch", "RF Power High", ... (item 0..10).
const char* TuningItemName(int item);
// The adjustment screen's title ("Maximum Deviation (Low)" for item 4, point 1).
const char* TuningTitle(int item, int point);
// Point 0: the current test channel's transmit frequency; points 1-3: the variant's.
std::string DeviationPointFrequency(RadioModel& model, int point);
// The value shown and adjusted: the stored byte + 1.
int TuningShownValue(RadioModel& model, int item, int point);

void TuningPrint(Printout& out, RadioModel& model);

}  // namespace rm

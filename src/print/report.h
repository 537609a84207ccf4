// The programming information report: everything the data holds, page by page, as the
// editors show it. It reads the working copies and loads each printed system's table
// into its edit buffer; nothing else changes.
#pragma once

#include "model/radio_model.h"
#include "print/printout.h"

namespace rm {

void PrintReport(Printout& out, RadioModel& model);

}  // namespace rm

// The programming information report: everything the data holds, page by page, as the
// editors show it. It reads the working copies and loads each printed system's table
// into its edit buffer; nothing else changes.
#pragma once

#include "model/radio_model.h"
#include "print/printout.h"

namespace rm {

void PrintReport(Printout& out, RadioModel& model);

// The top of every report page (page header, model name, file name, embedded message);
// the tuning data print-out starts with it too.
void PrintReportPageTop(Printout& out, RadioModel& model, int page);

}  // namespace rm

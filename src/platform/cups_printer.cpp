#include "platform/cups_printer.h"

#include <vector>

#include "platform/pdf_pages.h"
#include "platform/print_module_loader.h"
#include "platform/print_text.h"

namespace rm {

// 12 characters and 7 lines to the inch inside half-inch margins: 80 columns take 6.7
// inches and 66 lines 9.4, within both A4 and Letter; only form feeds then end a sheet.
const char* const kTextPageOptions[] = {"cpi", "12",        "lpi", "7",          "page-top", "36",   "page-bottom",
                                        "36",  "page-left", "36",  "page-right", "36",       nullptr};

bool CupsPrinter::Ready() {
  // Loading libcups and asking the server can take a moment.
  FlushBeforeBlocking(display_);
  std::string error;
  const rm640_cups_module* cups = CupsModule(error);
  return cups && cups->ready(name_.c_str()) == 1;
}

PrintResult CupsPrinter::Print(const std::string& title, const std::string& job) {
  FlushBeforeBlocking(display_);
  std::string error;
  const rm640_cups_module* cups = CupsModule(error);
  if (!cups) return {false, error};
  const std::string text = PrintJobAsUtf8(job);
  char why[256] = "";

  if (cups->takes_pdf(name_.c_str()) == 1) {
    std::vector<uint8_t> pdf;
    // Pages that cannot be drawn here (no font, no drawing program) still print, as text
    // below.
    if (DrawPdfPages(text, title, "", pdf, error)) {
      if (cups->print(name_.c_str(), title.c_str(), "application/pdf", nullptr, pdf.data(), pdf.size(), why,
                      sizeof why) != 0)
        return {false, why};
      return {};
    }
  }
  if (cups->print(name_.c_str(), title.c_str(), "text/plain", kTextPageOptions, text.data(), text.size(), why,
                  sizeof why) != 0)
    return {false, why};
  return {};
}

}  // namespace rm

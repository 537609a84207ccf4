// The printer as a CUPS destination: the system's default destination, or the one named.
// A queue that takes PDF gets the program's own pages (platform/pdf_pages.h), so every
// such queue prints the same sheets; any other gets UTF-8 text with page options that
// put a 66-line page of 80 columns on one sheet. libcups is loaded on the first print
// (the rm640-cups module), not at start-up.
#pragma once

#include <string>

#include "platform/platform.h"

namespace rm {

class CupsPrinter : public Printer {
 public:
  // An empty name means the system's default destination. display: written before a job
  // is handed over (see FlushBeforeBlocking); may be null.
  CupsPrinter(std::string name, Display* display) : name_(std::move(name)), display_(display) {}
  // Ready when the destination is known, not stopped and accepting jobs.
  bool Ready() override;
  PrintResult Print(const std::string& title, const std::string& job) override;

 private:
  std::string name_;
  Display* display_;
};

// The job options that the text route sends: a 66 x 80 page fits one sheet of A4 or
// Letter with them. name, value, name, value, ..., null.
extern const char* const kTextPageOptions[];

}  // namespace rm

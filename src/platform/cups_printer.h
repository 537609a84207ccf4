// The printer as a CUPS destination, through libcups: the system's default destination,
// or the one named. Jobs go as text/plain in UTF-8, so the queue's own text filter lays
// them out.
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

}  // namespace rm

// The printer as a CUPS destination, through libcups: the system's default destination,
// or the one named. Jobs go as text/plain in UTF-8, so the queue's own text filter lays
// them out.
#pragma once

#include <string>

#include "platform/platform.h"

namespace rm {

class CupsPrinter : public Printer {
 public:
  // An empty name means the system's default destination.
  explicit CupsPrinter(std::string name) : name_(std::move(name)) {}
  // Ready when the destination is known, not stopped and accepting jobs.
  bool Ready() override;
  PrintResult Print(const std::string& title, const std::string& job) override;

 private:
  std::string name_;
};

}  // namespace rm

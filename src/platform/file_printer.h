// The printer as a file: every job is appended to it as UTF-8 text, for a user to read,
// mail or send to a printer later.
#pragma once

#include <string>

#include "platform/platform.h"

namespace rm {

class FilePrinter : public Printer {
 public:
  // display: written before a job is handed over (see FlushBeforeBlocking); may be null.
  FilePrinter(std::string path, Display* display) : path_(std::move(path)), display_(display) {}
  // Ready when the file can be opened for appending (it is created if need be).
  bool Ready() override;
  PrintResult Print(const std::string& title, const std::string& job) override;

 private:
  std::string path_;
  Display* display_;
};

}  // namespace rm

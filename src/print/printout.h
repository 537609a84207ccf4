// The printer primitives. A print-out is collected here whole, in the printer's own form
// (code page 437 bytes, lines ended by LF CR, pages ended by a form feed), and handed to
// the Printer in one piece when it is complete (print_job.h). There is no line counting:
// every print-out ends its pages itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace rm {

class Printout {
 public:
  // now: the date and time the page headers show.
  explicit Printout(const LocalTime& now) : now_(now) {}

  void PrintChar(uint8_t c) { text_ += static_cast<char>(c); }
  void PrintNewline();
  void PrintFormFeed() { PrintChar(0x0C); }
  // indent blanks, the text up to its first NUL or line feed, and a line end when
  // newline is 1. Returns the position just after the character that ended the text, so
  // that a caller can walk through a buffer of lines.
  const char* PrintText(int newline, int indent, const char* text);
  // The three header lines every printed page starts with.
  void PrintPageHeader(int page, const char* model);

  const std::string& Text() const { return text_; }

 private:
  LocalTime now_;
  std::string text_;
};

// The header's date and time: "Dec. 22 2026     9:30 AM" (12-hour clock, 0 for the hour
// after midnight, 12 for the hour after noon).
std::string PrintDateTime(const LocalTime& t);

}  // namespace rm

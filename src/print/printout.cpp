/*
 * Builds the printed text byte by byte: PrintPageHeader formats its three lines and hands them to
 * PrintText, which sends each blank, character and line end through PrintChar.
 */
#include "print/printout.h"

#include <cstdio>

namespace rm {

namespace {

constexpr const char* kMonths[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May ", "Jun.",
                                     "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

}  // namespace

void Printout::PrintNewline() {
  PrintChar(0x0A);
  PrintChar(0x0D);
}

const char* Printout::PrintText(int newline, int indent, const char* text) {
  for (int i = 0; i < indent; ++i) PrintChar(' ');
  const char* p = text;
  while (*p != 0 && *p != '\n') PrintChar(static_cast<uint8_t>(*p++));
  if (newline == 1) PrintNewline();
  return p + 1;
}

std::string PrintDateTime(const LocalTime& t) {
  // A month outside 1 to 12 prints as four blanks, the width of every name in the table, so the
  // day keeps its column.
  const char* month = (t.month >= 1 && t.month <= 12) ? kMonths[t.month - 1] : "    ";
  int hour = t.hour;
  const char* half = "AM";
  if (hour >= 12) {
    half = "PM";
    // 15 becomes 3 PM, while 12 stays 12 and 0 stays 0.
    if (hour > 12) hour -= 12;
  }
  char line[64];
  std::snprintf(line, sizeof line, "%s %d %d    %2d:%02d %s", month, t.day, t.year, hour, t.minute, half);
  return line;
}

void Printout::PrintPageHeader(int page, const char* model) {
  char line[96];
  std::snprintf(line, sizeof line, "<< HALVERN %s Radio Programming Information >>", model);
  PrintText(1, 5, line);
  std::snprintf(line, sizeof line, "Page : %d", page);
  PrintText(1, 65, line);
  PrintText(1, 49, PrintDateTime(now_).c_str());
}

}  // namespace rm

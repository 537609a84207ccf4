/*
 * Checks the pieces that a print-out is made of: indented text, form feeds, the date line and the
 * page header. A Printout gathers its output as a string, so the expected texts spell out each
 * blank and the "\n\r" line ends.
 */
#include "print/printout.h"

#include <gtest/gtest.h>

namespace rm::test {
namespace {

TEST(Printout, TextWalksABufferOfLinesAndNeverWraps) {
  Printout out(LocalTime{});
  const char buffer[] = "AB\nCD";
  // The arguments 1 and 2 give AB two blanks before it and a line end after it; with 0 and 0, CD
  // gets neither.
  const char* next = out.PrintText(1, 2, buffer);
  EXPECT_EQ(next, buffer + 3) << "just after the line feed: the start of CD";
  next = out.PrintText(0, 0, next);
  EXPECT_EQ(next, buffer + sizeof buffer) << "just after the NUL";
  const std::string longLine(200, 'x');
  out.PrintText(0, 0, longLine.c_str());
  out.PrintFormFeed();
  EXPECT_EQ(out.Text(), "  AB\n\rCD" + longLine + "\f");
}

TEST(Printout, DateAndTimeLine) {
  // Midnight keeps hour 0 (0:30 AM), noon is 12 PM and 13:05 becomes 1:05 PM. May has a blank
  // where the shortened months have a full stop.
  struct Case {
    LocalTime t;
    const char* text;
  } cases[] = {
      {{2026, 1, 9, 0, 30, 0}, "Jan. 9 2026     0:30 AM"}, {{2026, 12, 22, 11, 59, 0}, "Dec. 22 2026    11:59 AM"},
      {{2026, 7, 4, 12, 0, 0}, "Jul. 4 2026    12:00 PM"}, {{2026, 7, 4, 12, 59, 0}, "Jul. 4 2026    12:59 PM"},
      {{2026, 7, 4, 13, 5, 0}, "Jul. 4 2026     1:05 PM"}, {{2026, 3, 31, 23, 59, 0}, "Mar. 31 2026    11:59 PM"},
      {{2027, 5, 1, 8, 7, 0}, "May  1 2027     8:07 AM"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintDateTime(c.t), c.text);
}

TEST(Printout, PageHeaderLines) {
  Printout out(LocalTime{2026, 5, 17, 15, 4, 0});
  out.PrintPageHeader(12, "RM-640");
  EXPECT_EQ(out.Text(), "     << HALVERN RM-640 Radio Programming Information >>\n\r" + std::string(65, ' ') +
                            "Page : 12\n\r" + std::string(49, ' ') + "May  17 2026     3:04 PM\n\r");
}

}  // namespace
}  // namespace rm::test

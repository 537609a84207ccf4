/*
 * Prints a help topic page by page, stepping through its text with NextLine until the topic's line
 * count is reached.
 */
#include "help/topic_print.h"

namespace rm {

namespace {
constexpr const char* kPrintedModel = "RM-640";
}  // namespace

void PrintTopic(Printout& out, const HelpText& help, int t) {
  const int lines = help.TextLineCount(t);
  const char* line = help.TextLine(t, 0);
  int printed = 0;
  int page = 1;
  // The test comes after the page, so 54 lines give one page and 55 give two.
  do {
    out.PrintPageHeader(page++, kPrintedModel);
    out.PrintText(1, 8, help.Topic(t).title);
    out.PrintNewline();
    for (int i = 0; i < kTopicPrintPageLines && printed < lines; ++i, ++printed) {
      out.PrintText(1, 0, line);
      line = help.NextLine(line);
    }
    out.PrintFormFeed();
  } while (printed < lines);
}

}  // namespace rm

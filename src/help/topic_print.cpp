#include "help/topic_print.h"

namespace rm {

void PrintTopicPages(const HelpText& help, int t, TopicPrintOutput& out) {
  const int lines = help.TextLineCount(t);
  const char* line = help.TextLine(t, 0);
  int printed = 0;
  int page = 1;
  do {
    out.PageHeader(page++);
    out.TextLine(8, help.Topic(t).title);
    out.Newline();
    for (int i = 0; i < kTopicPrintPageLines && printed < lines; ++i, ++printed) {
      out.TextLine(0, line);
      line = help.NextLine(line);
    }
    out.FormFeed();
  } while (printed < lines);
}

}  // namespace rm

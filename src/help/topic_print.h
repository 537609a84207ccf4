// The printed form of a help topic: pages of 54 text lines, each page with the page
// header, the topic title and an empty line before its lines and a form feed after.
#pragma once

#include "help/help_file.h"

namespace rm {

constexpr int kTopicPrintPageLines = 54;

// The printer operations a topic print uses.
class TopicPrintOutput {
 public:
  virtual ~TopicPrintOutput() = default;
  virtual void PageHeader(int page) = 0;                    // pages counted from 1
  virtual void TextLine(int indent, const char* text) = 0;  // up to a NUL or line feed, then a newline
  virtual void Newline() = 0;
  virtual void FormFeed() = 0;
};

// Every text line of the topic once, in order; the separator lines of the long topics
// are a display matter and are not printed. A topic without text still gets its page.
void PrintTopicPages(const HelpText& help, int t, TopicPrintOutput& out);

}  // namespace rm

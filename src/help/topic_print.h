// The printed form of a help topic: pages of 54 text lines, each page with the page
// header, the topic title and an empty line before its lines and a form feed after.
#pragma once

#include "help/help_file.h"
#include "print/printout.h"

namespace rm {

constexpr int kTopicPrintPageLines = 54;

// Every text line of the topic once, in order; the separator lines of the long topics
// are a display matter and are not printed. A topic without text still gets its page.
void PrintTopic(Printout& out, const HelpText& help, int t);

}  // namespace rm

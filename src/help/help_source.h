// The help file is written as readable UTF-8 text (data/help/*.txt) and turned into the
// file the program reads: code page 437, CR LF line ends, a NUL before every topic.
//
// Source layout: a line "@ N Title" starts topic N; the lines after it, up to the next
// such line, are its text. Lines before a file's first topic are a comment. Trailing
// blanks and trailing empty lines of a topic are dropped. Topics are numbered 0, 1, 2...
// in order across all files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rm {

struct HelpSource {
  std::string name;     // for messages
  std::string content;  // UTF-8
};

// Widest text line each window shows: the full-screen viewer for topics 0 and 1, the
// topic window for all others; the longest title that still fits the topic window.
constexpr int kFullScreenTextWidth = 76;
constexpr int kTopicWindowTextWidth = 38;
constexpr int kHelpTitleFitWidth = 36;

// Builds the file's bytes. False with a message naming the file and line on the first
// fault: a topic out of order, a line too wide, a character without a code page 437
// form, a file of 52000 bytes or more.
bool BuildHelpFile(const std::vector<HelpSource>& sources, std::vector<uint8_t>& out, std::string& error);

}  // namespace rm

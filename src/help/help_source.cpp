/*
 * Turns the UTF-8 help sources into the bytes of the help file in one pass over their lines. A
 * header line closes the topic before it and writes a NUL and the new title; text lines are
 * converted, measured and held back until the next header or the end of input. The topic number
 * and the held lines carry over from one source to the next, so the order of the sources matters.
 * On failure the output keeps what was written so far and must not be used.
 */
#include "help/help_source.h"

#include <cstdlib>

#include "help/help_file.h"
#include "platform/cp437.h"

namespace rm {

namespace {

// Decodes one UTF-8 line into code page 437; false on a byte sequence or character the
// help file cannot hold.
bool ToCp437(const std::string& utf8, std::string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const char32_t u = DecodeUtf8(utf8.data(), utf8.size(), i);
    if (u == kNotUtf8) return false;
    int b;
    switch (u) {
      // The arrows live among the control codes, which the general table keeps as
      // controls.
      case U'↑':
        b = 0x18;
        break;
      case U'↓':
        b = 0x19;
        break;
      case U'→':
        b = 0x1A;
        break;
      case U'←':
        b = 0x1B;
        break;
      default:
        // Control characters are refused, tabs included; a NUL let through would start a new topic
        // when the file is read.
        b = u < 0x20 || u == 0x7F ? -1 : UnicodeToCp437(u);
        break;
    }
    if (b < 0) return false;
    out += static_cast<char>(b);
  }
  return true;
}

void StripTrailingBlanks(std::string& s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
}

}  // namespace

bool BuildHelpFile(const std::vector<HelpSource>& sources, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  int topic = -1;
  std::vector<std::string> pending;  // text lines of the open topic, in code page 437
  // Lines wait in pending so that empty ones at the topic's end can be dropped while those between
  // paragraphs stay.
  auto flushTopic = [&] {
    while (!pending.empty() && pending.back().empty()) pending.pop_back();
    for (const std::string& line : pending) {
      out.insert(out.end(), line.begin(), line.end());
      out.push_back('\r');
      out.push_back('\n');
    }
    pending.clear();
  };
  for (const HelpSource& source : sources) {
    // Reset for each source, so lines ahead of its first header are skipped instead of joining the
    // previous source's last topic.
    bool inTopic = false;
    size_t start = 0;
    for (int lineNo = 1; start <= source.content.size(); ++lineNo) {
      size_t end = source.content.find('\n', start);
      if (end == std::string::npos) end = source.content.size();
      std::string line = source.content.substr(start, end - start);
      start = end + 1;
      StripTrailingBlanks(line);
      const std::string where = source.name + ":" + std::to_string(lineNo) + ": ";

      if (line.size() >= 2 && line[0] == '@' && line[1] == ' ') {
        char* rest = nullptr;
        const long number = std::strtol(line.c_str() + 2, &rest, 10);
        // After topic 4, "@ 5 Save As" leaves rest at the blank before Save; a header without
        // digits, without that blank or with a number other than 5 is refused.
        if (rest == line.c_str() + 2 || *rest != ' ' || number != topic + 1) {
          error = where + "topic " + std::to_string(topic + 1) + " expected";
          return false;
        }
        std::string title;
        // Measured after conversion, when one byte is one column.
        if (!ToCp437(rest + 1, title) || title.empty() || static_cast<int>(title.size()) > kHelpTitleFitWidth) {
          error = where + "a title of 1 to " + std::to_string(kHelpTitleFitWidth) + " code page 437 characters";
          return false;
        }
        // The old topic's lines have to go out before the NUL that starts the new one.
        flushTopic();
        topic = static_cast<int>(number);
        inTopic = true;
        out.push_back(0);
        out.insert(out.end(), title.begin(), title.end());
        out.push_back('\r');
        out.push_back('\n');
        continue;
      }
      if (!inTopic) continue;  // the file's comment
      std::string text;
      if (!ToCp437(line, text)) {
        error = where + "a character without a code page 437 form";
        return false;
      }
      const int width = HelpTopicIsPaged(topic) ? kFullScreenTextWidth : kTopicWindowTextWidth;
      if (static_cast<int>(text.size()) > width) {
        error = where + "line wider than " + std::to_string(width) + " columns";
        return false;
      }
      pending.push_back(text);
      if (end == source.content.size()) break;
    }
  }
  flushTopic();
  // The CR bytes count here too; 51999 is the largest size that passes.
  if (out.size() >= kHelpStoreSize) {
    error = "the help file has " + std::to_string(out.size()) + " bytes, the program reads at most " +
            std::to_string(kHelpStoreSize - 1);
    return false;
  }
  return true;
}

}  // namespace rm

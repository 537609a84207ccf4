/*
 * Runs the poppler tools on a PDF and turns their output into page data, words with boxes, or
 * lines of text. ReadPdfPages first needs ReadPdfWords to find the character pitch, then has the
 * text laid out at that pitch and passes it through TextPages, so that PDF and plain text output
 * can be compared in the same form. A tool that yields no output shows up as default or empty
 * results.
 */
#include "support/pdf_text.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "cli/run_program.h"
#include "support/harness.h"

namespace rm::test {

namespace {

std::string Tool(const std::string& program, const std::vector<std::string>& args) {
  TempDir dir;
  return RunProgram(dir.path(), args, program.c_str()).out;
}

// The closing quote ends the number for atof; a missing attribute gives 0.
double Attribute(const std::string& tag, const char* name) {
  const std::string key = std::string(name) + "=\"";
  const size_t at = tag.find(key);
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

std::string Unescaped(std::string s) {
  // The ampersand comes last: "&amp;lt;" must become "&lt;", and replacing it first would turn
  // that into "<". Searching on from at + 1 keeps a new character from being read again.
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
      s.replace(at, std::strlen(from), to);
  return s;
}

}  // namespace

PdfInfo ReadPdfInfo(const std::string& path) {
  PdfInfo info;
  std::istringstream in(Tool("/usr/bin/pdfinfo", {path}));
  for (std::string line; std::getline(in, line);) {
    // Only the first colon splits the line, so a title such as "A: B" stays whole.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    const size_t start = line.find_first_not_of(' ', colon + 1);
    const std::string value = start == std::string::npos ? "" : line.substr(start);
    if (key == "Pages") info.pages = std::atoi(value.c_str());
    if (key == "Title") info.title = value;
    if (key == "Page size") std::sscanf(value.c_str(), "%lf x %lf", &info.width, &info.height);
  }
  return info;
}

std::vector<PdfWord> ReadPdfWords(const std::string& path) {
  const std::string html = Tool("/usr/bin/pdftotext", {"-bbox", path, "-"});
  std::vector<PdfWord> words;
  int page = 0;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    // Counting at the page tag gives the words that follow it their number, the first page being
    // 1.
    if (html.compare(at, 6, "<page ") == 0) ++page;
    if (html.compare(at, 6, "<word ") != 0) continue;
    const size_t close = html.find('>', at);
    const size_t end = html.find("</word>", close);
    const std::string tag = html.substr(at, close - at);
    words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                     Attribute(tag, "yMax"), Unescaped(html.substr(close + 1, end - close - 1))});
  }
  return words;
}

PageLines ReadPdfPages(const std::string& path) {
  const std::vector<PdfWord> words = ReadPdfWords(path);
  double pitch = 0;
  size_t longest = 0;
  for (const PdfWord& w : words) {
    // UTF-8 continuation bytes (10xxxxxx) are left out, so an accented letter of two bytes counts
    // as one character.
    const size_t characters = static_cast<size_t>(std::count_if(
        w.text.begin(), w.text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (characters > longest) {
      longest = characters;
      // A word 60 points wide with 10 characters gives a pitch of 6. The longest word spreads any
      // inexactness of its box over the most characters.
      pitch = (w.xMax - w.xMin) / static_cast<double>(characters);
    }
  }
  if (pitch <= 0) return {};
  char fixed[32];
  std::snprintf(fixed, sizeof fixed, "%.4f", pitch);
  std::string text = Tool("/usr/bin/pdftotext", {"-fixed", fixed, path, "-"});
  // pdftotext ends every page with a form feed, as the program's own pages end.
  return TextPages(text);
}

PageLines TextPages(const std::string& text) {
  PageLines pages;
  size_t start = 0;
  // A form feed at the very end adds no empty page, while text after the last feed still counts as
  // one.
  while (start < text.size()) {
    size_t end = text.find('\f', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> lines;
    std::istringstream in(text.substr(start, end - start));
    bool afterPageLine = false;
    for (std::string line; std::getline(in, line);) {
      // The flag is read before it is set again, so the "Page : " line itself is kept and the line
      // after it is dropped.
      const bool dateLine = afterPageLine;
      afterPageLine = line.find("Page : ") != std::string::npos;
      if (dateLine) continue;
      // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is
      // erased.
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Empty lines do not count here. With indents of 3 and 5 the common 3 is cut, leaving 0 and 2.
    size_t indent = std::string::npos;
    for (const std::string& l : lines)
      if (!l.empty()) indent = std::min(indent, l.find_first_not_of(' '));
    for (std::string& l : lines)
      if (!l.empty()) l.erase(0, indent);
    pages.push_back(lines);
    start = end + 1;
  }
  return pages;
}

}  // namespace rm::test

// What a PDF holds, as the poppler tools (pdfinfo, pdftotext) read it: the page count,
// the title, the page size, the words with their boxes, and the lines of each page.
#pragma once

#include <string>
#include <vector>

namespace rm::test {

struct PdfInfo {
  int pages = -1;  // -1: pdfinfo could not read the file
  std::string title;
  double width = 0, height = 0;  // of the first page, in points
};
PdfInfo ReadPdfInfo(const std::string& path);

struct PdfWord {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};
std::vector<PdfWord> ReadPdfWords(const std::string& path);

using PageLines = std::vector<std::vector<std::string>>;

// Each page's lines, read at the document's own character pitch (taken from its widest
// word), so that every blank is where the page has one. Pages are compared as text
// pages are: see TextPages.
PageLines ReadPdfPages(const std::string& path);

// Text pages ended by form feeds, each without the blank columns all its lines share on
// the left, trailing blanks and trailing empty lines, and without the date and time
// line that follows "Page : n" (the clock moves between two runs).
PageLines TextPages(const std::string& text);

}  // namespace rm::test

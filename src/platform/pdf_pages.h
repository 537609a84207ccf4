// Print jobs as PDF pages drawn by the program itself (the rm640-pdf module): one page
// of the job per sheet, 66 lines of 80 columns in DejaVu Sans Mono, on the system's
// paper or the one asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rm {

struct PaperSize {
  std::string name;              // as libpaper names it: "a4", "letter", ...
  double width = 0, height = 0;  // PostScript points
};

// name: "a4", "letter", ... or empty for the system's paper (PAPERSIZE, /etc/papersize).
// false with a one-line reason in error.
bool FindPaper(const std::string& name, PaperSize& paper, std::string& error);

// text: UTF-8 lines, pages ended by form feeds (PrintJobAsUtf8). title: the document's
// title. false with a one-line reason in error, and pdf empty.
bool DrawPdfPages(const std::string& text, const std::string& title, const PaperSize& paper, std::vector<uint8_t>& pdf,
                  std::string& error);

}  // namespace rm

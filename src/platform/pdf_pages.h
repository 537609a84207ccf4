// Print jobs as PDF pages drawn by the program itself (with rm640-pdf, a program of its
// own): one page of the job per sheet, 66 lines of 80 columns in DejaVu Sans Mono, on
// the system's paper or the one asked for.
#pragma once

#include <sys/types.h>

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

// A PDF in the drawing: rm640-pdf is started at once, and finds the paper and opens the
// font while the program makes the text. One not finished is stopped with the object.
class PdfDrawing {
 public:
  // paperName as for FindPaper; title: the document's title.
  PdfDrawing(const std::string& paperName, const std::string& title);
  ~PdfDrawing();
  PdfDrawing(const PdfDrawing&) = delete;
  PdfDrawing& operator=(const PdfDrawing&) = delete;

  // text: UTF-8 lines, pages ended by form feeds (PrintJobAsUtf8). false with a one-line
  // reason in error, and pdf empty. Once only.
  bool Finish(const std::string& text, std::vector<uint8_t>& pdf, std::string& error);

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string error_;  // why it did not start
};

// The same in one call, on the paper of that name ("" for the system's) or on paper.
bool DrawPdfPages(const std::string& text, const std::string& title, const std::string& paperName,
                  std::vector<uint8_t>& pdf, std::string& error);
bool DrawPdfPages(const std::string& text, const std::string& title, const PaperSize& paper, std::vector<uint8_t>& pdf,
                  std::string& error);

}  // namespace rm

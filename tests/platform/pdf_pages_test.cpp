// The PDF pages the program draws: a whole 66 x 80 page on one sheet of either paper,
// longer pages continued as on continuous paper, and every character read back.
#include "platform/pdf_pages.h"

#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "platform/print_text.h"
#include "support/harness.h"
#include "support/pdf_text.h"

namespace rm::test {
namespace {

// Lines of 80 columns, numbered, with a ruler to the last column.
std::string FullLines(int from, int to) {
  std::string page;
  for (int l = from; l <= to; ++l) {
    std::string line = (l < 10 ? "0" : "") + std::to_string(l) + ":";
    while (line.size() < 80) line += static_cast<char>('0' + line.size() % 10);
    page += line + "\n";
  }
  return page;
}

TEST(PdfPages, AWholePageFitsOneSheetOfEitherPaper) {
  // Code page 437's line drawing and shading, as help texts use them.
  std::string glyphs;
  for (int c = 0xB0; c <= 0xDF; ++c) glyphs += static_cast<char>(c);
  const std::string job =
      FullLines(1, 66) + "\f" + PrintJobAsUtf8(glyphs) + "\n\tTAB\f" + FullLines(1, 66) + FullLines(67, 67) + "\f";
  for (const char* name : {"a4", "letter"}) {
    SCOPED_TRACE(name);
    PaperSize paper;
    std::string error;
    ASSERT_TRUE(FindPaper(name, paper, error)) << error;
    std::vector<uint8_t> pdf;
    ASSERT_TRUE(DrawPdfPages(job, "title", paper, pdf, error)) << error;
    TempDir dir;
    WriteBytes(dir.File("p.pdf"), pdf);

    const PdfInfo info = ReadPdfInfo(dir.File("p.pdf"));
    EXPECT_EQ(info.pages, 4) << "the 67th line of the last page goes on a sheet of its own";
    EXPECT_EQ(info.title, "title");
    const PageLines pages = ReadPdfPages(dir.File("p.pdf"));
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0], TextPages(FullLines(1, 66))[0]);
    EXPECT_EQ(pages[1], (std::vector<std::string>{PrintJobAsUtf8(glyphs), "        TAB"}));
    EXPECT_EQ(pages[2], TextPages(FullLines(1, 66))[0]);
    EXPECT_EQ(pages[3], TextPages(FullLines(67, 67))[0]);
    for (const PdfWord& w : ReadPdfWords(dir.File("p.pdf"))) {
      ASSERT_GE(w.xMin, 18) << w.text;
      ASSERT_GE(w.yMin, 18) << w.text;
      ASSERT_LE(w.xMax, paper.width - 18) << w.text;
      ASSERT_LE(w.yMax, paper.height - 18) << w.text;
    }
  }
}

TEST(PdfPages, UnknownPapersAreRefusedAndOddTextStillMakesPages) {
  PaperSize paper;
  std::string error;
  EXPECT_FALSE(FindPaper("no-such-paper", paper, error));
  EXPECT_NE(error.find("no-such-paper"), std::string::npos) << error;
  // Nothing at all still makes a (blank) page, as a printer would eject one.
  ASSERT_TRUE(FindPaper("a4", paper, error));
  std::vector<uint8_t> pdf;
  ASSERT_TRUE(DrawPdfPages("", "", paper, pdf, error)) << error;
  TempDir dir;
  WriteBytes(dir.File("p.pdf"), pdf);
  EXPECT_EQ(ReadPdfInfo(dir.File("p.pdf")).pages, 1);
  // A byte that is not UTF-8 is drawn as U+FFFD; the rest of the sheet is not lost.
  ASSERT_TRUE(DrawPdfPages("ok \xff bad\n", "", paper, pdf, error)) << error;
  WriteBytes(dir.File("p.pdf"), pdf);
  EXPECT_EQ(ReadPdfPages(dir.File("p.pdf")), (PageLines{{"ok \xEF\xBF\xBD bad"}}));
}

TEST(PdfPages, EveryCharacterReadsBackWhateverTheSheetHolds) {
  // A sheet drawn with the font's own map of glyphs to characters beside sheets that
  // need their text carried along: a character the font lacks, UTF-8 that is not
  // (an overlong '<', a surrogate), each of which once cost the whole sheet.
  struct Case {
    const char* job;
    PageLines pages;
  };
  const Case cases[] = {
      {"ok \xE4\xB8\x80 cjk\nline two\n\fplain\n", {{"ok \xE4\xB8\x80 cjk", "line two"}, {"plain"}}},
      {"lt \xC0\xBC overlong\n\fhalf \xED\xA0\x80 pair\n", {{"lt \xEF\xBF\xBD overlong"}, {"half \xEF\xBF\xBD pair"}}},
  };
  PaperSize paper;
  std::string error;
  ASSERT_TRUE(FindPaper("a4", paper, error)) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    std::vector<uint8_t> pdf;
    ASSERT_TRUE(DrawPdfPages(c.job, "", paper, pdf, error)) << error;
    TempDir dir;
    WriteBytes(dir.File("p.pdf"), pdf);
    EXPECT_EQ(ReadPdfPages(dir.File("p.pdf")), c.pages);
  }
}

}  // namespace
}  // namespace rm::test

// Printing through a real CUPS server: a private cupsd with a queue that writes to a
// file (support/private_cups.h). Where cupsd cannot start here, these tests say why and
// are skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cups/cups.h>

#include "cli/data_images.h"
#include "cli/run_program.h"
#include "platform/cups_printer.h"
#include "platform/print_text.h"
#include "print/report.h"
#include "support/pdf_text.h"
#include "support/private_cups.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

// The lines of a print-out without the date and time line of each page header, which
// follows the "Page : n" line.
std::vector<std::string> LinesWithoutDates(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  bool skipNext = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!skipNext) lines.push_back(line);
    skipNext = line.find("Page : ") != std::string::npos;
    start = end + 1;
  }
  return lines;
}

class CupsPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cups_.Started()) GTEST_SKIP() << "no private CUPS server here: " << cups_.why();
    // libcups, in this process and in the program started below, talks to this server.
    setenv("CUPS_SERVER", cups_.server().c_str(), 1);
    cupsSetServer(cups_.server().c_str());
  }
  void TearDown() override {
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }

  PrivateCups cups_;
};

TEST_F(CupsPrint, TheProgramPrintsTheReportToTheNamedQueue) {
  TempDir work;
  VtermTerminal::Options o;
  o.workDir = work.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY, {"--printer", PrivateCups::kQueue})) << t.error();
  t.Send("\x1b[15~");  // F5
  ASSERT_TRUE(t.WaitForText(31, 10, "Edit data print out.", 5000));
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(30, 10, "Print out complete.", 10000)) << "CUPS took the job";

  // What the queue received is the report of New data as UTF-8 with plain line feeds.
  RadioModel model;
  Printout expected(LocalTime{2026, 1, 1, 0, 0, 0});
  PrintReport(expected, model);
  const std::string want = PrintJobAsUtf8(expected.Text());
  const std::string printed = cups_.WaitPrinted(want.size(), 15000);
  EXPECT_EQ(printed.find('\r'), std::string::npos);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 3) << "three pages, form feeds kept";
  EXPECT_EQ(LinesWithoutDates(printed), LinesWithoutDates(want));
  t.Send(" ");
}

TEST_F(CupsPrint, ReadyOnlyForAKnownQueueThatTakesJobs) {
  EXPECT_TRUE(CupsPrinter(PrivateCups::kQueue, nullptr).Ready());
  EXPECT_FALSE(CupsPrinter("rm640-no-such-queue", nullptr).Ready());
  PrintResult none = CupsPrinter("rm640-no-such-queue", nullptr).Print("job", "text\n\r");
  EXPECT_FALSE(none.ok);

  // A queue that rejects jobs is not ready, and a job sent anyway is refused.
  ASSERT_TRUE(cups_.Tool("cupsreject", {PrivateCups::kQueue}));
  CupsPrinter printer(PrivateCups::kQueue, nullptr);
  EXPECT_FALSE(printer.Ready());
  PrintResult refused = printer.Print("job", "text\n\r");
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.reason.empty());

  ASSERT_TRUE(cups_.Tool("cupsaccept", {PrivateCups::kQueue}));
  EXPECT_TRUE(printer.Ready());
  ASSERT_TRUE(cups_.Tool("cupsdisable", {PrivateCups::kQueue}));
  EXPECT_FALSE(printer.Ready()) << "a stopped queue";
}

// The report of a model as the printer gets it.
std::string ReportJob(RadioModel model) {
  Printout out(LocalTime{2026, 1, 1, 0, 0, 0});
  PrintReport(out, model);
  return out.Text();
}

// What a queue printed, once it has finished, as a PDF file in dir.
std::string PrintedPdf(PrivateCups& cups, const char* queue, const TempDir& dir) {
  const std::string pdf = cups.WaitFinished(queue, 30000);
  WriteBytes(dir.File("printed.pdf"), std::vector<uint8_t>(pdf.begin(), pdf.end()));
  return dir.File("printed.pdf");
}

TEST_F(CupsPrint, F5OnAQueueThatTakesPdfPrintsTheProgramsOwnPages) {
  TempDir work;
  VtermTerminal::Options o;
  o.workDir = work.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY, {"--printer", PrivateCups::kPdfQueue})) << t.error();
  t.Send("\x1b[15~");  // F5
  ASSERT_TRUE(t.WaitForText(31, 10, "Edit data print out.", 5000));
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(30, 10, "Print out complete.", 10000)) << "CUPS took the job";
  t.Send(" ");

  const std::string pdf = PrintedPdf(cups_, PrivateCups::kPdfQueue, work);
  RadioModel model;
  const std::string want = PrintJobAsUtf8(ReportJob(model));
  EXPECT_EQ(ReadPdfInfo(pdf).pages, 3);
  EXPECT_EQ(ReadPdfPages(pdf), TextPages(want));
}

// Both kinds of queue print each report page on a sheet of its own: the PDF queue the
// program's pages, the text-only queue its own sheets of the text, laid out with the
// page options the program sends. Only the program's pages can be read back: the fonts
// texttopdf embeds have no map back to the characters.
TEST_F(CupsPrint, EveryReportPageIsOneSheetOnEitherKindOfQueue) {
  std::pair<const char*, RadioModel> models[] = {{"New", RadioModel()}, {"rich", RichModel()}};
  for (const char* queue : {PrivateCups::kPdfQueue, PrivateCups::kSheetsQueue}) {
    for (auto& [name, model] : models) {
      SCOPED_TRACE(std::string(queue) + ", " + name);
      TempDir dir;
      std::remove(cups_.OutputOf(queue).c_str());
      const std::string job = ReportJob(model);
      PrintResult r = CupsPrinter(queue, nullptr).Print("Edit data print out.", job);
      ASSERT_TRUE(r.ok) << r.reason;
      const std::string pdf = PrintedPdf(cups_, queue, dir);
      const PdfInfo info = ReadPdfInfo(pdf);
      EXPECT_EQ(info.pages, std::count(job.begin(), job.end(), '\f'));
      if (queue == std::string(PrivateCups::kPdfQueue)) {
        EXPECT_EQ(ReadPdfPages(pdf), TextPages(PrintJobAsUtf8(job)));
        EXPECT_EQ(info.title, "Edit data print out.");
      }
    }
  }
}

TEST_F(CupsPrint, WithoutThePageOptionsATextQueueSpillsPagesOntoMoreSheets) {
  // What the options above prevent: the text filter's own 6 lines to the inch.
  RadioModel model = RichModel();
  const std::string text = PrintJobAsUtf8(ReportJob(model));
  TempDir dir;
  WriteBytes(dir.File("report.txt"), std::vector<uint8_t>(text.begin(), text.end()));
  std::string options;
  for (const char* const* o = kTextPageOptions; *o; o += 2) options += std::string(o[0]) + "=" + o[1] + " ";
  // Letter, the filter's own default, and A4, from the PPD of the text queue.
  for (const std::string& ppd : {std::string(), cups_.TextPpd()}) {
    if (ppd.empty())
      unsetenv("PPD");
    else
      setenv("PPD", ppd.c_str(), 1);
    for (const std::string& opts : {std::string(), options}) {
      SCOPED_TRACE((ppd.empty() ? "Letter, " : "A4, ") + (opts.empty() ? std::string("no options") : opts));
      ProgramRun r = RunProgram(dir.path(), {"1", "user", "report", "1", opts, dir.File("report.txt")},
                                "/usr/lib/cups/filter/texttopdf");
      ASSERT_EQ(r.status, 0) << r.err;
      WriteBytes(dir.File("sheets.pdf"), std::vector<uint8_t>(r.out.begin(), r.out.end()));
      const PdfInfo info = ReadPdfInfo(dir.File("sheets.pdf"));
      EXPECT_NEAR(info.height, ppd.empty() ? 792 : 842, 1);
      // Without them Letter holds too few lines for these pages (A4 just holds them).
      if (!opts.empty()) {
        EXPECT_EQ(info.pages, 5);
      } else if (ppd.empty()) {
        EXPECT_GT(info.pages, 5);
      }
    }
  }
  unsetenv("PPD");
}

TEST_F(CupsPrint, AnUnknownPrinterNameIsNotReady) {
  TempDir work;
  VtermTerminal::Options o;
  o.workDir = work.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY, {"--printer", "rm640-no-such-queue"})) << t.error();
  t.Send("\x1b[15~");
  ASSERT_TRUE(t.WaitForText(31, 10, "Edit data print out.", 5000));
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(32, 12, "Printer not ready.", 10000));
  t.Send("\x1b");
  EXPECT_TRUE(cups_.Printed().empty());
}

}  // namespace
}  // namespace rm::test

// Printing through a real CUPS server: a private cupsd with a queue that writes to a
// file (support/private_cups.h). Where cupsd cannot start here, these tests say why and
// are skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cups/cups.h>

#include "platform/cups_printer.h"
#include "platform/print_text.h"
#include "print/report.h"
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

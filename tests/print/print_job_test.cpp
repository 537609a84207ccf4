// The print job frame on the fake platform: the confirmation, "Printer not ready." and
// its retries, the wait box while the job is handed over, the completion box, the
// failure box, and the ways in (File menu, F5).
#include "print/print_job.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace rm::test {
namespace {

// Reads from a saved frame, whose cells lie row by row: row 10, column 28 is cell 10 * kScreenCols
// + 28. It is needed for boxes that are gone from the screen by the time the test can look.
std::string FrameText(const Frame& f, int col, int row, int len) {
  std::string s;
  for (int i = 0; i < len; ++i) s += static_cast<char>(f.cells[row * kScreenCols + col + i].ch);
  return s;
}

// Joins all rows into one string, so a single comparison shows whether a dialog put back
// everything it covered.
std::string Screen(Harness& h) {
  std::string s;
  for (int r = 0; r < kScreenRows; ++r) s += h.Row(r) + "\n";
  return s;
}

// Reaches the same question as F5 does. The two ways differ afterwards: a cancelled or refused
// print leaves the pull-down open here, while F5 returns to the screen it was pressed on.
void OpenFilePrint(Harness& h) {
  h.AltTap();
  h.Type("P");
}

TEST(PrintJob, F5OnTheMainScreenPrintsTheReportBehindTheWaitBox) {
  Harness h;
  h.StartAtMainScreen();
  const std::string before = Screen(h);
  Frame during{};
  // The wait box is up only while the printer has the job; when Enter() returns, the completion
  // box has replaced it. The hook therefore copies the display from inside the print call, and it
  // takes the flushed frame because the box must have reached the terminal by then.
  h.printer.duringPrint = [&] { during = h.display.Flushed(); };

  h.F(5);
  const ColorRoles& roles = h.program().screen.roles;
  EXPECT_EQ(h.Text(31, 10, 20), "Edit data print out.");
  EXPECT_EQ(h.Text(31, 12, 20), "[ Ok ]    [ Cancel ]");
  EXPECT_EQ(h.Attr(20, 8), roles.WindowColor);
  EXPECT_EQ(h.Attr(33, 12), roles.HighlightColor) << "Ok preselected";
  const int bells = h.Bells();
  EXPECT_EQ(bells, 0) << "asked without a beep";

  h.Enter();
  EXPECT_EQ(FrameText(during, 28, 10, 24), "Please wait for printing") << "on the terminal while handed over";
  EXPECT_EQ(FrameText(during, 33, 11, 14), "the edit data.");
  ASSERT_EQ(h.printer.Jobs().size(), 1u);
  const std::string job = h.printer.Jobs()[0];
  // With a start position of 0, rfind can match only at the beginning, so this checks that the job
  // opens with the title line.
  EXPECT_EQ(job.rfind("     << HALVERN RM-640 Radio Programming Information >>\n\r", 0), 0u);
  EXPECT_NE(job.find("Page : 3\n\r"), std::string::npos);
  EXPECT_EQ(job.back(), '\f');
  EXPECT_EQ(h.printer.Titles()[0], "Edit data print out.");
  EXPECT_EQ(h.Text(30, 10, 19), "Print out complete.");
  EXPECT_EQ(h.Text(33, 12, 14), "Press any key.");
  EXPECT_EQ(h.Bells(), 1) << "one beep for a finished print";

  h.Space();
  EXPECT_EQ(Screen(h), before);
  // The screen comparison can't show this: the hot key must also be released once the box is
  // closed.
  EXPECT_EQ(h.program().keys.ActiveHotKey, 0);
}

TEST(PrintJob, PrinterNotReadyIsAskedAgainUntilItIs) {
  Harness h;
  h.StartAtMainScreen();
  h.printer.ready = false;
  h.F(5);
  h.Enter();
  EXPECT_EQ(h.Text(37, 10, 8), "Error !!");
  EXPECT_EQ(h.Text(32, 12, 18), "Printer not ready.");
  EXPECT_EQ(h.Attr(20, 8), h.program().screen.roles.ErrorColor);
  EXPECT_EQ(h.Attr(33, 14), h.program().screen.roles.HighlightColor) << "Ok preselected";
  // The question itself makes no sound, so both bells belong to the error box.
  EXPECT_EQ(h.Bells(), 2);
  h.Enter();  // retry: still not ready
  EXPECT_TRUE(h.Shows("Printer not ready."));
  // Each Enter led to one check: the first from the question, the second from the error box.
  // Neither handed over a job.
  EXPECT_EQ(h.printer.ReadyChecks(), 2);
  EXPECT_TRUE(h.printer.Jobs().empty());

  h.printer.ready = true;
  h.Enter();
  EXPECT_EQ(h.printer.Jobs().size(), 1u);
  EXPECT_TRUE(h.Shows("Print out complete."));
}

TEST(PrintJob, CancelAtEachStepPrintsNothing) {
  struct Case {
    const char* name;
    bool ready;
    int enters;  // Ok presses before the cancelling key
    uint8_t ch, scan;
  } cases[] = {
      {"Esc in the question", true, 0, 27, 1}, {"C in the question", true, 0, 'c', 46},
      {"Esc when not ready", false, 1, 27, 1}, {"C when not ready", false, 1, 'c', 46},
      {"C after a retry", false, 2, 'c', 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.StartAtMainScreen();
    const std::string before = Screen(h);
    h.printer.ready = c.ready;
    h.F(5);
    // The first Ok answers the question and each further one retries in the error box. "C after a
    // retry" thus presses Ok twice, meets "Printer not ready." both times and then cancels.
    for (int i = 0; i < c.enters; ++i) h.Enter();
    h.Key(c.ch, c.scan);
    EXPECT_TRUE(h.printer.Jobs().empty());
    EXPECT_FALSE(h.Shows("Please wait for printing"));
    EXPECT_FALSE(h.Shows("Print out complete."));
    EXPECT_EQ(Screen(h), before) << "F5 puts the screen back";
  }
  // Cancels with the button instead of a key. The question is settled before the printer is
  // consulted, hence no ready check at all.
  Harness h;
  h.StartAtMainScreen();
  h.F(5);
  h.Right();  // to Cancel
  h.Enter();
  EXPECT_TRUE(h.printer.Jobs().empty());
  EXPECT_EQ(h.printer.ReadyChecks(), 0) << "the printer is not even asked";
}

TEST(PrintJob, FileMenuPrintClosesTheMenuWhenDone) {
  Harness h;
  h.StartAtMainScreen();
  OpenFilePrint(h);
  EXPECT_TRUE(h.Shows("Edit data print out."));
  h.Enter();
  ASSERT_EQ(h.printer.Jobs().size(), 1u);
  // One key both dismisses the completion box and leaves the menu, because the command has run.
  h.Space();
  EXPECT_FALSE(h.Shows("Print(=F5)")) << "back on the main screen";

  // Cancel keeps the pull-down open.
  OpenFilePrint(h);
  h.Key('c', 46);
  EXPECT_TRUE(h.Shows("Print(=F5)"));
  EXPECT_EQ(h.printer.Jobs().size(), 1u);
}

TEST(PrintJob, AJobThePrinterRefusesIsNeverReportedComplete) {
  Harness h;
  h.StartAtMainScreen();
  const std::string before = Screen(h);
  // The box has room for the first 38 characters of this text, so the rest must not spill over its
  // frame or onto another line.
  h.printer.refusal = "The printer is stopped, and this reason is far too long for one line";
  h.F(5);
  h.Enter();
  EXPECT_FALSE(h.Shows("Print out complete."));
  EXPECT_EQ(h.Text(36, 10, 8), "Error !!");
  EXPECT_EQ(h.Text(30, 12, 20), "Nothing was printed.");
  EXPECT_EQ(h.Text(21, 13, 38), "The printer is stopped, and this reaso") << "cut to the box";
  EXPECT_EQ(h.Text(33, 14, 14), "Press any key.");
  EXPECT_EQ(h.Attr(20, 8), h.program().screen.roles.ErrorColor);
  EXPECT_EQ(h.Bells(), 2) << "the error beeps, no completion beep";
  h.Space();
  EXPECT_EQ(Screen(h), before);

  // From the menu the command did not run: the pull-down stays open.
  OpenFilePrint(h);
  h.Enter();
  EXPECT_TRUE(h.Shows("Nothing was printed."));
  h.Space();
  EXPECT_TRUE(h.Shows("Print(=F5)"));
}

// Presses F5 while the question is already open, first when it came from the menu and then when it
// came from F5. Either way a single Enter adds exactly one job.
TEST(PrintJob, F5InsideAPrintOutIsIgnored) {
  Harness h;
  h.StartAtMainScreen();
  OpenFilePrint(h);
  h.F(5);
  EXPECT_FALSE(h.Shows("Can not save")) << "no second print-out over the first";
  EXPECT_TRUE(h.Shows("Edit data print out."));
  h.Enter();
  EXPECT_EQ(h.printer.Jobs().size(), 1u);
  h.Space();

  h.F(5);
  h.F(5);
  h.Enter();
  EXPECT_EQ(h.printer.Jobs().size(), 2u);
}

TEST(PrintJob, F5InsideAnEditorPrintsWhatItShowsAndStaysThere) {
  Harness h;
  h.StartAtMainScreen();
  // Systems count from 0 here, so index 2 is system 3. As the only system in use, it gets page 4,
  // right after the three fixed pages.
  h.program().model.InitSystem(2, kFormatTrunking);
  h.Down();
  h.Down();
  h.Enter();  // the trunking editor of system 3
  // The 12 typed as encode ID is taken over as decode ID too, and the cursor then waits on the
  // decode ID. The report must include this group although the editor is still open on it.
  h.Type("12");
  h.Enter();  // a group with IDs 12, not yet left
  const std::string before = Screen(h);
  const uint16_t context = h.program().keys.ScreenContext;

  h.F(5);
  EXPECT_TRUE(h.Shows("Edit data print out."));
  h.Enter();
  ASSERT_EQ(h.printer.Jobs().size(), 1u);
  const std::string job = h.printer.Jobs()[0];
  EXPECT_NE(job.find("Page : 4\n\r"), std::string::npos) << "a page for system 3";
  EXPECT_NE(job.find("System  3 Data"), std::string::npos);
  EXPECT_NE(job.find("      " + std::string("    1   12    12    ")), std::string::npos)
      << "the group as the editor shows it";
  h.Space();
  EXPECT_EQ(Screen(h), before) << "back in the editor as it was";
  EXPECT_EQ(h.program().keys.ScreenContext, context);
  // Only the decode ID changes from 12 to 3, which shows that the cursor stayed on its field
  // during the print-out.
  h.Type("3");  // the editor still takes keys: the decode ID
  h.Enter();
  EXPECT_EQ(h.Text(5, 8, 20), "    1   12     3    ");
}

}  // namespace
}  // namespace rm::test

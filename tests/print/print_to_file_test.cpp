// The real program printing to a file (--print-to): the job as UTF-8 text, a file that
// cannot be opened, and a disk that fills up while the job is written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/harness.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

// Starts the program with args, F5, Ok; leaves it on whatever the print-out shows.
void PrintWithF5(VtermTerminal& t, const std::vector<std::string>& args) {
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY, args)) << t.error();
  t.Send("\x1b[15~");
  ASSERT_TRUE(t.WaitForText(31, 10, "Edit data print out.", 5000));
  t.Send("\r");
}

VtermTerminal::Options In(const TempDir& dir) {
  VtermTerminal::Options o;
  o.workDir = dir.path();
  return o;
}

TEST(PrintToFile, EachJobIsAppendedAsText) {
  TempDir dir;
  VtermTerminal t(In(dir));
  PrintWithF5(t, {"--print-to", dir.File("jobs.txt")});
  ASSERT_TRUE(t.WaitForText(30, 10, "Print out complete.", 5000));
  t.Send(" ");
  t.Send("\x1b[15~");
  ASSERT_TRUE(t.WaitForText(31, 10, "Edit data print out.", 5000));
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(30, 10, "Print out complete.", 5000));

  std::ifstream in(dir.File("jobs.txt"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.rfind("     << HALVERN RM-640 Radio Programming Information >>\n", 0), 0u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 6) << "two jobs of three pages";
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.find("\n      File Name        : RM640.420\n"), std::string::npos);
}

TEST(PrintToFile, AFileThatCannotBeOpenedIsNotReady) {
  TempDir dir;
  VtermTerminal t(In(dir));
  PrintWithF5(t, {"--print-to", dir.File("no-such-dir/jobs.txt")});
  ASSERT_TRUE(t.WaitForText(32, 12, "Printer not ready.", 5000));
  t.Send("\r");  // retry: still not
  ASSERT_TRUE(t.WaitForText(32, 12, "Printer not ready.", 5000));
  t.Send("c");
  t.Pump(200);
  EXPECT_EQ(t.screen().Text(30, 10, 19).find("complete"), std::string::npos);
}

TEST(PrintToFile, AFullDiskSaysNothingWasPrinted) {
  TempDir dir;
  VtermTerminal t(In(dir));
  PrintWithF5(t, {"--print-to", "/dev/full"});
  ASSERT_TRUE(t.WaitForText(30, 12, "Nothing was printed.", 5000));
  EXPECT_TRUE(t.WaitForText(28, 13, "No space left on device", 1000));
  EXPECT_EQ(t.screen().Text(30, 10, 19), "      Error !!     ");
}

}  // namespace
}  // namespace rm::test

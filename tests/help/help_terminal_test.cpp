// The real program in a pseudo-terminal: help comes up with no setup at all, from the
// help file of the source tree the binary was built from.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

TEST(HelpTerminal, FoundWithoutSetupAndShownInTheTerminal) {
  TempDir dir;  // no settings file, no help file: the help path stays "."
  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY)) << t.error();
  t.Send("\x1bOP");  // F1
  ASSERT_TRUE(t.WaitForText(20, 8, "< System Information >", 5000));
  EXPECT_EQ(t.screen().Text(18, 15, 3), "╚══");
  t.Send("\x1bOP");
  ASSERT_TRUE(t.WaitForText(24, 8, "< System Information Index >", 5000));
  t.Send("\x1b");  // Esc
  ASSERT_TRUE(t.WaitForText(2, 24, "↑↓:Move  Space,F2:Select  Alt:Menu", 5000)) << "the main screen again";
  EXPECT_EQ(t.screen().Text(22, 8, 3), "   ");

  t.Send("\x1b[24~");  // F12: the menu bar
  ASSERT_TRUE(t.WaitForText(0, 1, "├──────┴─────┐", 5000));
  t.Send("\x1b[D");  // Left: the Help pull-down
  ASSERT_TRUE(t.WaitForText(62, 3, "│ Keyboard help │", 5000));
  t.Send("k");
  ASSERT_TRUE(t.WaitForText(4, 1, "< Keyboard Help >", 5000));
  EXPECT_EQ(t.screen().Text(36, 22, 5), "< 1 >") << "the page mark after 20 lines";
  t.Send("\x1b");
  ASSERT_TRUE(t.WaitForText(2, 24, "↑↓:Move  Space,F2:Select  Alt:Menu", 5000));
  t.Send("\x1bOR");  // F3
  ASSERT_TRUE(t.WaitForText(23, 10, "║       Return to DOS !       ║", 5000));
  t.Send("\r");
  int status = -1;
  ASSERT_TRUE(t.WaitExit(5000, &status));
}

}  // namespace
}  // namespace rm::test

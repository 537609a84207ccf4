// The real program in a pseudo-terminal behind a real terminal emulator: a short session
// from the title screen through the menu bar to Exit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/harness.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

TEST(TerminalSession, TitleMenuAndExitLeaveTheSettingsFile) {
  TempDir dir;
  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY)) << t.error();
  t.Send("\x1b[24~");  // F12 stands for Alt alone
  ASSERT_TRUE(t.WaitForText(0, 1, "├──────┴─────┐", 5000));
  EXPECT_EQ(t.screen().Text(0, 11, 14), "│ Exit (=F3) │");
  // Black & White: the selection bar is black on light grey.
  EXPECT_EQ(t.screen().Background(2, 2), 7);
  EXPECT_EQ(t.screen().Foreground(2, 2), 0);
  t.Send("e");
  ASSERT_TRUE(t.WaitForText(23, 10, "║       Return to DOS !       ║", 5000));
  t.Send("\r");
  int status = -1;
  ASSERT_TRUE(t.WaitExit(5000, &status));
  EXPECT_FALSE(t.screen().AltScreen());
  std::ifstream in(dir.File("VRT58M.BK"), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 80u);
  const uint8_t expected[14] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01, 1, 0, '.', 0};
  EXPECT_TRUE(std::equal(expected, expected + 14, bytes.begin()));
}

}  // namespace
}  // namespace rm::test

// The real program in a pseudo-terminal behind a real terminal emulator: an option and a
// test frequency set through the screens, F4, and the bytes of the saved file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "support/harness.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

TEST(RadioWideTerminal, OptionAndTestFrequencyReachTheSavedFile) {
  TempDir dir;
  VtermTerminal::Options o;
  o.workDir = dir.path();
  VtermTerminal t(o);
  ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY)) << t.error();

  const std::string alt = "\x1b[24~", right = "\x1b[C", down = "\x1b[B", esc = "\x1b";
  t.Send(alt + right + right + "o");  // Edit, Optional feature
  ASSERT_TRUE(t.WaitForText(2, 6, "║                             Optional Feature", 5000));
  t.Send("100\r");  // T.O.T.(Dispatch): 90 s
  ASSERT_TRUE(t.WaitForText(26, 8, "[ 90]", 5000));
  t.Send("\x1b[A" + right + " ");  // back up to item 0, across to Knob Select
  ASSERT_TRUE(t.WaitForText(63, 8, "[GrpUp/Down]", 5000));
  t.Send(esc);
  ASSERT_TRUE(t.WaitForText(29, 4, "< System Information >", 5000));

  t.Send(alt + "t");  // the menu bar reopens on Edit
  ASSERT_TRUE(t.WaitForText(11, 7, "║                    Test Frequency", 5000));
  for (int i = 0; i < 6; ++i) t.Send(down);  // receive of channel 7
  t.Send("460.0125\r");
  ASSERT_TRUE(t.WaitForText(46, 13, "460.01250 465.01250", 5000));
  t.Send(esc);
  ASSERT_TRUE(t.WaitForText(29, 4, "< System Information >", 5000));

  t.Send("\x1bOS");  // F4
  ASSERT_TRUE(t.WaitUntil(
      [&] { return t.screen().Text(20, 10, 42).find("Save file name : RM640.420") != std::string::npos; }, 5000))
      << t.screen().Text(20, 10, 42);
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return FileBytes(dir.File("RM640.420")).size() == 4614; }, 5000));
  t.Send("\x1bOR");  // F3
  ASSERT_TRUE(t.WaitForText(23, 10, "║       Return to DOS !       ║", 5000));
  t.Send("\r");
  ASSERT_TRUE(t.WaitExit(5000));

  const std::vector<uint8_t> f = FileBytes(dir.File("RM640.420"));
  ASSERT_EQ(f.size(), 4614u);
  const uint8_t* general = f.data() + 6 + 0x1180;
  EXPECT_EQ(general[0x16], 6) << "90 s in units of 15 s";
  EXPECT_EQ(general[0x28], 1) << "GrpUp/Down";
  const uint8_t* channel7 = f.data() + 6 + 0x1080 + 6 * 6;
  EXPECT_EQ(channel7[0] | channel7[1] << 8, 0x8000 | 12801) << "receive, bit 15 kept";
  EXPECT_EQ(channel7[2] | channel7[3] << 8, 0x8000 | 13201) << "transmit, 465.0125 MHz";
  EXPECT_EQ(channel7[4] & 0xC0, 0xC0) << "both on the 12.5 kHz raster";
}

}  // namespace
}  // namespace rm::test

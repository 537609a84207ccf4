/*
 * Follows the program from its title screen through the main screen to its exit, with the harness
 * supplying keys, clock and directory. Start stops at the title screen, where a key is still
 * needed, while StartAtMainScreen goes past it. The later cases cover the Alt key, whose press and
 * release opens the menu bar only on the main screen, and the tick counter used for time-outs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

TEST(StartUp, TitleScreenThenMainScreen) {
  Harness h;
  h.Start();
  EXPECT_EQ(h.Text(0, 0, 3), std::string("╔══"_cp));
  EXPECT_EQ(h.Text(22, 5, 34), "VRT-58M RADIO PROGRAMMING SOFTWARE");
  EXPECT_EQ(h.Text(22, 7, 28), "     FOR RM-640 SERIES RADIO");
  EXPECT_EQ(h.Text(22, 11, 22), "       VERSION    1.00");
  EXPECT_EQ(h.Text(22, 12, 28), "       RELEASE    12/22/2026");
  EXPECT_EQ(h.Text(22, 20, 29), "      Press any key to start.");
  EXPECT_EQ(h.Attr(40, 10), 0x0F) << "Black & White until a settings file says otherwise";
  EXPECT_FALSE(h.Shows("[ 12/22/2026")) << "no clock on the title screen";
  h.Enter();
  EXPECT_EQ(h.Text(3, 2, 30), "Model Name : RM-640[400MHz F1]");
  EXPECT_EQ(h.Text(50, 2, 26), "Data File   : RM640.420   ");
  EXPECT_EQ(h.Text(30, 23, 20), "[ 12/22/2026 09 30 ]");
}

TEST(StartUp, DefaultsWithoutASettingsFile) {
  Harness h;
  h.StartAtMainScreen();
  Program& p = h.program();
  EXPECT_EQ(p.DisplayColorMode, 1);
  EXPECT_EQ(p.ComPortIndex, 0);
  EXPECT_STREQ(p.DataPath, ".");
  EXPECT_STREQ(p.HelpFileName, "VRT58M.HLP");
  EXPECT_EQ(p.MemoryMapEnabled, 0);
  EXPECT_STREQ(p.PercentTexts[0], "  0");
  EXPECT_STREQ(p.PercentTexts[42], " 42");
  EXPECT_STREQ(p.PercentTexts[100], "100");
}

TEST(StartUp, AccessCodeArgument) {
  // The comparison ignores case but needs the full length: one character more or one fewer leaves
  // the memory map off.
  struct Case {
    const char* arg;
    int enabled;
  } cases[] = {{"9kxrtlbz", 1}, {"9KXRTLBZ", 1}, {"9KXRTLBZX", 0}, {"9KXRTLB", 0}, {"", 0}};
  for (const Case& c : cases) {
    Harness h;
    Options o;
    // An empty string stands for a start without the argument.
    o.hasAccessArgument = c.arg[0] != 0;
    o.accessArgument = c.arg;
    h.Start(o);
    EXPECT_EQ(h.program().MemoryMapEnabled, c.enabled) << c.arg;
  }
}

TEST(Shutdown, ExitFromF3WritesTheSettingsAndClearsTheScreen) {
  Harness h;
  h.StartAtMainScreen();
  h.F(3);
  EXPECT_EQ(h.Text(23, 10, 31), std::string("║       Return to DOS !       ║"_cp));
  h.Enter();
  EXPECT_TRUE(h.Finished());
  std::vector<uint8_t> settings = FileBytes(h.dir.File("VRT58M.BK"));
  ASSERT_EQ(settings.size(), 80u);
  // The default colour table, followed by mode 1, port 0 and the data path as a dot with its
  // terminator.
  const uint8_t colors[10] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01};
  EXPECT_TRUE(std::equal(colors, colors + 10, settings.begin()));
  EXPECT_EQ(settings[10], 1);
  EXPECT_EQ(settings[11], 0);
  EXPECT_EQ(settings[12], '.');
  EXPECT_EQ(settings[13], 0);
  // The cleared screen holds zero characters in attribute 0x07, not spaces.
  EXPECT_EQ(h.Text(0, 10, 80), std::string(80, '\0'));
  EXPECT_EQ(h.Attr(0, 10), 0x07);
}

TEST(MainLoop, AltOpensTheMenuBarAndEscLeavesIt) {
  Harness h;
  h.StartAtMainScreen();
  // The open pull-down covers this row, so the comparison after Esc shows that what lay under it
  // was restored.
  std::string before = h.Row(10);
  h.AltTap();
  EXPECT_EQ(h.Text(0, 0, 8), std::string("│ File │"_cp));
  h.Esc();
  EXPECT_EQ(h.Row(10), before);
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ");
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

TEST(TitleScreen, AltPressAndReleaseLeavesItWithoutOpeningTheMenu) {
  Harness h;
  h.Start();
  // The tap is used up as the key that leaves the title screen, so the menu bar must stay closed.
  h.AltTap();
  EXPECT_EQ(h.Text(3, 2, 12), "Model Name :");
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ");
}

TEST(TitleScreen, KeyTypedWhileAltIsHeldSuppressesTheMenu) {
  Harness h;
  h.Start();
  // Alt goes down, a key is typed and only then is Alt released. The key marks the state as
  // suppressed, so the release is not taken for a tap; the next full tap works as usual.
  h.Modifiers(kAltFlag);
  h.Key('x', 45);
  EXPECT_EQ(h.program().keys.ModifierState, kSuppressed);
  h.Modifiers(0);
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ") << "releasing Alt after the wait opens no menu";
  h.AltTap();
  EXPECT_EQ(h.Text(0, 0, 8), std::string("│ File │"_cp));
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

TEST(TimeoutTicks, CountsAtThePcTimerRateAndWraps) {
  Harness h;
  h.Start();
  Program& p = h.program();
  p.ResetTimeoutTicks();
  EXPECT_EQ(p.TimeoutTicks(), 0);
  // The PC timer runs at about 18.2 ticks a second and fractions are dropped: 1000 ms gives 18,
  // and 4667 ms in total gives 84.97, so 84.
  h.clock.Advance(1000);
  EXPECT_EQ(p.TimeoutTicks(), 18);
  h.clock.Advance(3667);  // 85 ticks, the radio link's time-out, after 4.67 s
  EXPECT_EQ(p.TimeoutTicks(), 84);
  // About 65,628 ticks have now passed; less 65,536 for the wrap, some 92 remain.
  h.clock.Advance(3600 * 1000);
  EXPECT_LT(p.TimeoutTicks(), 200) << "16 bits wrap after about an hour";
}

}  // namespace
}  // namespace rm::test

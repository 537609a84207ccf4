#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// Each row is read at its own string's length, so a short title row and the wider box below it can
// share one call. The _cp literals hold one byte per screen cell, which makes size() a width in
// columns.
void ExpectRows(Harness& h, int col, int row, const std::vector<std::string>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(h.Text(col, row + static_cast<int>(i), static_cast<int>(rows[i].size())), rows[i])
        << "row " << row + static_cast<int>(i);
}

TEST(PullDowns, FileAsDrawn) {
  Harness h;
  h.StartAtMainScreen();
  h.AltTap();
  ExpectRows(h, 0, 0,
             {"│ File │"_cp, "├──────┴─────┐"_cp, "│ New        │"_cp, "│ Load       │"_cp, "│ Save (=F4) │"_cp,
              "│ save As    │"_cp, "│ Delete     │"_cp, "├────────────┤"_cp, "│ Print(=F5) │"_cp, "├────────────┤"_cp,
              "│ Go to dos  │"_cp, "│ Exit (=F3) │"_cp, "└────────────┘"_cp});
  const ColorRoles& r = h.program().screen.roles;
  EXPECT_EQ(h.Attr(2, 2), r.HighlightColor);
  EXPECT_EQ(h.Attr(11, 2), r.HighlightColor);
  // The box spans columns 0 to 13. The selection bar ends at column 11, so column 12 keeps the
  // menu colour and the border follows at 13.
  EXPECT_EQ(h.Attr(12, 2), r.MenuColor);
  EXPECT_EQ(h.Attr(2, 3), (r.MenuColor & 0xF0) | 2) << "hot letter L (mono: same foreground, so green)";
  // The shadow lies just outside the box: column 14 is right of the border, and row 13 is below
  // the bottom line on row 12.
  EXPECT_EQ(h.Attr(14, 2), r.ShadowColor);
  EXPECT_EQ(h.Attr(1, 13), r.ShadowColor);
  EXPECT_EQ(h.Text(2, 24, 46), "Arrows:Move  Enter:Select  Alt:Abort  Esc:Main");
  // Context 10 is kFileMenu and topic 2 is kFileNew, the values the command table holds for New.
  EXPECT_EQ(h.program().keys.ScreenContext, 10);
  EXPECT_EQ(h.program().keys.HelpTopic, 2);
  h.Up();  // wraps to Exit
  EXPECT_EQ(h.Attr(2, 11), r.HighlightColor);
  EXPECT_EQ(h.program().keys.HelpTopic, 9);
}

TEST(PullDowns, OthersAsDrawnAndLeftRightWrap) {
  Harness h;
  h.StartAtMainScreen();
  h.AltTap();
  h.Left();  // File -> Help
  ExpectRows(h, 62, 0,
             {"      │ F1=Help │"_cp, "┌─────┴─────────┤"_cp, "│ General help  │"_cp, "│ Keyboard help │"_cp,
              "└───────────────┘"_cp});
  EXPECT_EQ(h.program().keys.HelpTopic, 116);
  h.Down();
  EXPECT_EQ(h.program().keys.HelpTopic, 117);
  h.Down();  // toggles back
  EXPECT_EQ(h.program().keys.HelpTopic, 116);
  h.Right();  // Help -> File
  EXPECT_EQ(h.Text(0, 0, 8), std::string("│ File │"_cp));
  h.Right();
  ExpectRows(h, 6, 0,
             {"│ Model │"_cp, "├───────┴────────────┐"_cp, "│  RM-640 [400MHz]   │"_cp, "├────────────────────┤"_cp,
              "│ F1 : 450 - 470 MHz │"_cp, "│ F2 : 470 - 490 MHz │"_cp, "│ F3 : 490 - 520 MHz │"_cp,
              "│ F4 : 400 - 430 MHz │"_cp, "│ Sp : Sp Tune       │"_cp, "└────────────────────┘"_cp});
  EXPECT_EQ(h.Attr(8, 4), h.program().screen.roles.HighlightColor) << "the current variant is selected";
  h.Right();
  ExpectRows(
      h, 13, 0,
      {"│ Edit │"_cp, "├──────┴───────────┐"_cp, "│ Test frequency   │"_cp, "│ Optional feature │"_cp,
       "│ System merge     │"_cp, "│ system Info.     │"_cp, "│ Embedded message │"_cp, "└──────────────────┘"_cp});
  h.Right();
  ExpectRows(h, 19, 0,
             {"│ Program │"_cp, "├─────────┴───────┐"_cp, "│ Read from radio │"_cp, "│ Write to radio  │"_cp,
              "│ Test mode       │"_cp, "└─────────────────┘"_cp});
  h.Up();  // wraps within three entries
  EXPECT_EQ(h.program().keys.ScreenContext, 133);
  h.Type("m");  // no memory map without the access code
  EXPECT_EQ(h.program().keys.ScreenContext, 133);
  h.Right();
  ExpectRows(h, 28, 0,
             {"│ Setup │"_cp, "├───────┴────────────┐"_cp, "│ Communication port │"_cp, "│ Display color      │"_cp,
              "│ Help path          │"_cp, "└────────────────────┘"_cp});
  h.Esc();
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ");
  h.AltTap();
  EXPECT_EQ(h.Text(28, 0, 9), std::string("│ Setup │"_cp)) << "the pull-down index is remembered";
}

TEST(PullDowns, ProgramWithTheMemoryMap) {
  Harness h;
  Options o;
  o.hasAccessArgument = true;
  o.accessArgument = "9kxrtlbz";
  h.StartAtMainScreen(o);
  h.AltTap();
  // Three steps lead from File over Model and Edit to Program.
  for (int i = 0; i < 3; ++i) h.Right();
  ExpectRows(h, 19, 4, {"│ Test mode       │"_cp, "│ Memory map      │"_cp, "└─────────────────┘"_cp});
  // With the extra entry the list ends on row 5, so Up from the first entry must land there and
  // not on Test mode in row 4.
  h.Up();
  EXPECT_EQ(h.Attr(21, 5), h.program().screen.roles.HighlightColor);
}

TEST(ModelMenu, SwitchingAsksClearsOrRelabels) {
  Harness h;
  h.StartAtMainScreen();
  Program& p = h.program();
  p.model.SetDataFileName("MINE.420");
  // The file name and this byte are markers: Sp must leave both alone, while the confirmed switch
  // to F2 must replace them with the default name and 0xFF.
  p.model.generalBlock[0x30] = 0x12;

  // Same variant: closes without a question.
  h.AltTap();
  h.Right();
  h.Type("1");
  // An open Model pull-down would draw its left border in column 6, inside these eight cells, so
  // blanks there prove that it closed.
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ");

  // Sp keeps everything.
  h.AltTap();
  // No Right is needed this time, because the bar reopens on Model, the pull-down used last.
  h.Type("s");
  // Variants count from 0 in menu order: F1 is 0, F2 is 1 and Sp is 4.
  EXPECT_EQ(p.model.Variant(), 4);
  EXPECT_EQ(p.model.DataFileName(), "MINE.420");
  EXPECT_EQ(p.model.generalBlock[0x30], 0x12);
  EXPECT_EQ(p.model.generalBlock[0x04], 'S');
  EXPECT_EQ(h.Text(3, 2, 30), "Model Name : RM-640[400MHz Sp]");

  // F2 from Sp asks; Cancel keeps it; Ok clears.
  h.AltTap();
  // The count is taken after the menu is open, so the difference covers just the two bells that
  // come with the warning.
  int bells = h.Bells();
  h.Type("2");
  EXPECT_EQ(h.Bells() - bells, 2);
  EXPECT_TRUE(h.Shows("All data will be cleared."));
  EXPECT_EQ(h.Text(31, 14, 20), "[ Ok ]    [ Cancel ]");
  h.Enter();  // Cancel is preselected
  EXPECT_EQ(p.model.Variant(), 4);
  // Cancel returned to the open pull-down, so the hot letter works at once without another AltTap.
  h.Type("2");
  h.Esc();
  EXPECT_EQ(h.Text(6, 0, 9), std::string("│ Model │"_cp)) << "Esc in the warning stays in the pull-down";
  EXPECT_EQ(p.model.Variant(), 4);
  h.Type("2");
  h.Type("o");
  EXPECT_EQ(p.model.Variant(), 1);
  EXPECT_EQ(p.model.DataFileName(), "RM640.420");
  EXPECT_EQ(p.model.generalBlock[0x30], 0xFF);
  EXPECT_EQ(h.Text(3, 2, 30), "Model Name : RM-640[400MHz F2]");
}

TEST(ExitConfirm, FromTheMenuAndFromF3InsideADialog) {
  {
    Harness h;
    h.StartAtMainScreen();
    h.AltTap();
    h.Type("e");
    ExpectRows(h, 23, 8,
               {"╔═════════════════════════════╗"_cp, "║                             ║"_cp,
                "║       Return to DOS !       ║"_cp, "║                             ║"_cp,
                "║    [ Ok ]    [ Cancel ]     ║"_cp, "║                             ║"_cp,
                "╚═════════════════════════════╝"_cp});
    EXPECT_EQ(h.Attr(30, 12), h.program().screen.roles.HighlightColor);
    EXPECT_EQ(h.Text(2, 24, 40), "<-,->,Space,F2:Move  Alt:Abort  Esc:Main");
    h.Right();
    EXPECT_EQ(h.Attr(40, 12), h.program().screen.roles.HighlightColor);
    h.Type("c");  // Cancel: back to the main screen, still running
    EXPECT_FALSE(h.Finished());
    EXPECT_EQ(h.Text(0, 0, 8), "  File  ");
    h.AltTap();
    h.Type("e");
    h.Enter();
    EXPECT_TRUE(h.Finished()) << "confirming Exit in a pull-down ends the program";
  }
  {
    // F3 inside the format popup of the system list: Esc passes KEY_ESC on, the popup
    // closes; Ok ends the program from there.
    Harness h;
    h.StartAtMainScreen();
    h.Space();
    EXPECT_TRUE(h.Shows("System Format"));
    h.F(3);
    EXPECT_TRUE(h.Shows("Return to DOS !"));
    h.Esc();
    EXPECT_FALSE(h.Shows("Return to DOS !"));
    EXPECT_FALSE(h.Shows("System Format"));
    h.Space();
    h.F(3);
    h.Enter();
    EXPECT_TRUE(h.Finished());
  }
}

TEST(DosShell, RunsTheShellAndComesBack) {
  Harness h;
  h.StartAtMainScreen();
  // Row 10 is taken before the menu opens because the File pull-down covers it. Finding it
  // unchanged later shows that the covered cells were put back.
  std::string row10 = h.Row(10);
  h.AltTap();
  h.Type("g");
  EXPECT_EQ(h.shell.runs, 1);
  EXPECT_EQ(h.shell.lastNote, "Type EXIT to return to MXT");
  EXPECT_EQ(h.Row(10), row10) << "the menu bar closed and the main screen is back";
}

TEST(SystemList, MovingAndTheFormatPopup) {
  Harness h;
  h.StartAtMainScreen();
  Program& p = h.program();
  const uint8_t hi = p.screen.roles.HighlightColor;
  EXPECT_EQ(h.Text(29, 4, 22), "< System Information >");
  EXPECT_EQ(h.Text(1, 6, 40), "   System    Format         System Name ");
  EXPECT_EQ(h.Text(1, 7, 7), "      1");
  EXPECT_EQ(h.Text(14, 7, 12), "Not Used    ");
  EXPECT_EQ(h.Attr(4, 7), hi);
  EXPECT_EQ(h.Attr(61, 7), hi);
  EXPECT_EQ(h.Text(2, 24, 34), "\x18\x19:Move  Space,F2:Select  Alt:Menu");
  h.Up();
  EXPECT_EQ(p.systemList.current, 15);
  EXPECT_EQ(h.Attr(4, 22), hi);
  EXPECT_EQ(h.Attr(4, 7), p.screen.roles.BackColor);
  h.Down();
  EXPECT_EQ(p.systemList.current, 0);
  h.End();
  EXPECT_EQ(p.systemList.current, 15);
  h.Home();
  h.Enter();  // Not Used: nothing happens
  EXPECT_EQ(p.systemList.current, 0);

  // Not Used -> Trunking asks nothing.
  h.Space();
  ExpectRows(h, 28, 7,
             {"╔══════════════════════╗"_cp, "║    System Format     ║"_cp, "╟──────────────────────╢"_cp,
              "║       Not Used       ║"_cp, "║       Trunking       ║"_cp, "║     Conventional     ║"_cp,
              "╚══════════════════════╝"_cp});
  EXPECT_EQ(h.Attr(34, 10), hi);
  h.Down();
  h.Enter();
  EXPECT_EQ(p.model.SystemFormat(0), 1);
  EXPECT_EQ(h.Text(14, 7, 12), "Trunking    ");
  EXPECT_EQ(h.Text(2, 24, 46), "\x18\x19:Move  Enter:Open  Space,F2:Select  Alt:Menu");

  // Trunking -> Conventional warns; Cancel keeps the block.
  p.model.systemBlocks[0x20] = 0x42;
  h.Space();
  h.Down();
  h.Enter();
  EXPECT_TRUE(h.Shows("System 1 data will be cleared."));
  h.Enter();
  EXPECT_EQ(p.model.SystemFormat(0), 1);
  EXPECT_EQ(p.model.systemBlocks[0x20], 0x42);
  // Again with Ok: the block becomes conventional.
  h.Space();
  h.Down();
  h.Enter();
  h.Type("o");
  EXPECT_EQ(p.model.SystemFormat(0), 2);
  EXPECT_EQ(p.model.systemBlocks[0x00], 0xFA);
  EXPECT_EQ(p.model.systemBlocks[0x01], 0xFF);
  EXPECT_EQ(p.model.systemBlocks[0x20], 0xFF);
  EXPECT_EQ(h.Text(14, 7, 12), "Conventional");

  // The same format again changes nothing and asks nothing.
  int bells = h.Bells();
  h.Space();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells);
  EXPECT_EQ(p.model.SystemFormat(0), 2);
}

TEST(SystemList, LockoutTexts) {
  Harness h;
  h.StartAtMainScreen();
  Program& p = h.program();
  p.model.InitSystem(2, 2);
  p.model.SetSystemName(2, "CITY");
  // Each system has a block of 256 bytes, so this is byte 1 of the third system, at index 513. The
  // mask clears its top bit and leaves the other seven alone.
  p.model.systemBlocks[2 * 256 + 1] &= 0x7F;  // lockout bit 0: "Yes"
  struct Case {
    uint8_t b29, b2a;
    const char* line;
    const char* column;
  } cases[] = {{0x00, 0xFF, "< System Lockout = Fixed >     ", "Yes"},
               {0xFF, 0xFF, "< System Lockout = Fixed >     ", "***"},
               {0x00, 0x00, "< System Lockout = Selectable >", "***"}};
  // The first two cases differ only in byte 0x29, which turns the column from "Yes" to "***". The
  // first and third differ only in 0x2A, which changes the heading and also hides the "Yes".
  for (const Case& c : cases) {
    p.model.generalBlock[0x29] = c.b29;
    p.model.generalBlock[0x2A] = c.b2a;
    // The bytes are written behind the screen's back, so the menu is opened and closed to make the
    // list show them.
    h.AltTap();
    h.Esc();  // the list redraws its content when it is entered again
    // All 31 cells are compared: the "Fixed" texts carry five trailing blanks to match the length
    // of the "Selectable" one, so leftovers of a longer line would be noticed.
    EXPECT_EQ(h.Text(5, 5, 31), c.line);
    EXPECT_EQ(h.Text(53, 9, 3), c.column);
    EXPECT_EQ(h.Text(29, 9, 8), std::string("CITY") + std::string(4, ' '));
  }
}

}  // namespace
}  // namespace rm::test

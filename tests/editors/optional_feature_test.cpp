/*
 * Drives the Optional Feature screen with simulated keys and checks the drawn text, colors, help
 * topics and the generalBlock bytes behind the settings. Items 0 to 10 are the left column and 11
 * to 21 the right, and the tests reach them by counted steps from item 0, where Open leaves the
 * cursor. Some settings affect others: a switch function sets flags in the model, and those or the
 * display choice decide whether Sys Number Display can be changed. The last three items open
 * pop-ups, checked here for how they return.
 */
#include "editors/optional_feature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// The program at its main screen with the Optional Feature screen open.
class Feature : public ::testing::Test {
 protected:
  void SetUp() override { h.StartAtMainScreen(); }
  void Open() {
    p().menus.index = 2;  // Edit
    h.AltTap();
    h.Type("O");
  }
  void ShiftSpace() {
    h.Modifiers(kShiftLeft);
    h.Space();
    h.Modifiers(0);
  }
  // The cursor from item 0 to item n (Right jumps by 11).
  void GoTo(int n) {
    // Works from item 0, so it must come right after Open. GoTo(19) is one Right and eight Downs.
    if (n >= 11) {
      h.Right();
      n -= 11;
    }
    for (int i = 0; i < n; ++i) h.Down();
  }
  Program& p() { return h.program(); }
  // Reads the model's byte at the moment of the call, so it shows whether a key has stored its
  // value yet.
  uint8_t G(size_t offset) { return p().model.generalBlock[offset]; }

  Harness h;
};

// Walks the cursor over one item of each kind, since the highlight, the help line and the help
// topic depend on the kind of item. The asterisks at item 17 mark a setting that cannot be changed
// now.
TEST_F(Feature, ScreenAsDrawn) {
  Open();
  const std::string rows[] = {
      "╔══════════════════════════════════════════════════════════════════════════╗"_cp,
      "║                             Optional Feature                             ║"_cp,
      "╟─────────────────────────────────────┬────────────────────────────────────╢"_cp,
      "║ T.O.T.(Dispatch)    : [ 60] s       │ Knob Select        : [SysUp/Down]  ║"_cp,
      "║ T.O.T.(Telephone)   : [180] s       │ Revert Sys Type    : [Last Called] ║"_cp,
      "║ Drop Out Delay Time : [  3] s       │ Free Sys Ring Back : [No ]         ║"_cp,
      "║ Dwell Time          : [  3] s       │ Clear to Talk      : [Yes]         ║"_cp,
      "║ Transpnd Delay Time : [  3] s       │ System Search      : [None  ]      ║"_cp,
      "║ TX Inhibit Time     : [5.0] s       │ Display Character  : [Sys#/Grp#]   ║"_cp,
      "║ S Switch            : [None       ] │ Sys Number Display : [***]         ║"_cp,
      "║ A Switch            : [None       ] │ Selective Call LED : [No ]         ║"_cp,
      "║ B Switch            : [Group Down ] │ DTMF Decode...                     ║"_cp,
      "║ C Switch            : [Group Up   ] │ DTMF Encode...                     ║"_cp,
      "║ Monitor Switch      : [Monitor    ] │ Mode...                            ║"_cp,
      "╚═════════════════════════════════════╧════════════════════════════════════╝"_cp,
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(h.Text(2, 5 + static_cast<int>(i), 76), rows[i]) << i;
  const ColorRoles& r = p().screen.roles;
  EXPECT_EQ(h.Attr(4, 8), r.HighlightColor);
  // The label's highlight ends at column 22; column 23 already has the window color.
  EXPECT_EQ(h.Attr(22, 8), r.HighlightColor);
  EXPECT_EQ(h.Attr(23, 8), r.WindowColor);
  EXPECT_EQ(h.Text(2, 24, 58), "Arrows:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main");
  EXPECT_EQ(p().keys.ScreenContext, 121);
  EXPECT_EQ(p().keys.HelpTopic, 12);

  h.Right();  // item 11: label and value highlighted
  EXPECT_EQ(h.Attr(42, 8), r.HighlightColor);
  EXPECT_EQ(h.Attr(59, 8), r.HighlightColor);
  EXPECT_EQ(h.Attr(64, 8), r.HighlightColor);
  EXPECT_EQ(h.Attr(73, 8), r.HighlightColor);
  EXPECT_EQ(h.Attr(74, 8), r.WindowColor);
  EXPECT_EQ(h.Text(2, 24, 49), "Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main");
  EXPECT_EQ(p().keys.HelpTopic, 19);
  for (int i = 0; i < 6; ++i) h.Down();  // item 17 shows *** and is not selectable
  EXPECT_EQ(h.Attr(42, 14), r.HighlightColor);
  EXPECT_EQ(h.Attr(64, 14), r.WindowColor);
  EXPECT_EQ(h.Text(2, 24, 32), "Arrows:Move  Alt:Abort  Esc:Main");
  EXPECT_EQ(p().keys.HelpTopic, 25);
  h.Down();
  h.Down();  // item 19, the DTMF Decode opener
  EXPECT_EQ(h.Text(2, 24, 44), "Arrows:Move  Enter:Open  Alt:Abort  Esc:Main");
  // The context changes as soon as the cursor stands on the opener, before Enter.
  EXPECT_EQ(p().keys.ScreenContext, 1210);
  EXPECT_EQ(p().keys.HelpTopic, 1000);
  // Left goes back by 11, from item 19 to item 8.
  h.Left();  // item 8, a switch
  EXPECT_EQ(p().keys.HelpTopic, 18);
  EXPECT_EQ(h.Attr(27, 16), r.HighlightColor);
  EXPECT_EQ(h.Attr(37, 16), r.HighlightColor);
  h.Up();
  h.Up();
  h.Up();  // item 5
  EXPECT_EQ(p().keys.HelpTopic, 17);
  h.Esc();
  EXPECT_EQ(h.Text(29, 4, 22), "< System Information >") << "Esc closes the menu bar too";
}

// Typed and stepped values of the six times and the bytes they store, from New.
TEST_F(Feature, TimesStoreTheirUnitsWithClampAndWrap) {
  // One row of the table: a prepared byte, the keys to press on an item, then the byte and the
  // number of beeps expected.
  struct Case {
    const char* what;
    int item;
    std::function<void(Harness&)> keys;
    size_t offset;
    uint8_t before;  // put into the byte first
    uint8_t stored;
    int bells;
  };
  auto type = [](const char* text) {
    return [=](Harness& h) {
      h.Type(text);
      h.Enter();
    };
  };
  auto shiftSpace = [](Harness& h) {
    h.Modifiers(kShiftLeft);
    h.Space();
    h.Modifiers(0);
  };
  auto space = [](Harness& h) { h.Space(); };
  auto down = [](Harness& h) { h.Down(); };
  // The two T.O.T. items count in steps of 15 s, 1 to 40, and a typed number is rounded down: 100
  // / 15 gives 6. Delays are plain seconds, 0 to 254. TX inhibit counts half seconds, 1 to 16, so
  // a typed 3 stores 6. Stepping wraps silently at the ends, while a number out of range is held
  // to the nearest limit with two beeps. Moving off a field applies the same limit, so 0xFF does
  // not survive a Down.
  const Case cases[] = {
      {"T.O.T. 15 s down wraps to 600", 0, shiftSpace, 0x16, 1, 40, 0},
      {"T.O.T. 600 s up wraps to 15", 0, space, 0x16, 40, 1, 0},
      {"typed 100 s stores 6 (90 s)", 0, type("100"), 0x16, 4, 6, 0},
      {"typed 601 s is held to 600", 1, type("601"), 0x15, 4, 40, 2},
      {"typed 5 s is held to 15", 1, type("5"), 0x15, 4, 1, 2},
      {"a new radio's 0xFF passed over", 0, down, 0x16, 0xFF, 40, 2},
      {"delay 254 up wraps to 0", 2, space, 0x17, 254, 0, 0},
      {"delay 0 down wraps to 254", 2, shiftSpace, 0x17, 0, 254, 0},
      {"dwell typed 255", 3, type("255"), 0x18, 3, 254, 2},
      {"transpond delay typed 0", 4, type("0"), 0x1A, 3, 0, 0},
      {"transpond delay 0xFF passed over", 4, down, 0x1A, 0xFF, 254, 2},
      {"TX inhibit typed 9", 5, type("9"), 0x1B, 10, 16, 2},
      {"TX inhibit typed 0", 5, type("0"), 0x1B, 10, 1, 2},
      {"TX inhibit 8.0 up wraps to 0.5", 5, space, 0x1B, 16, 1, 0},
      {"TX inhibit 0.5 down wraps to 8.0", 5, shiftSpace, 0x1B, 1, 16, 0},
      {"TX inhibit 0.5 up", 5, space, 0x1B, 1, 2, 0},
      {"TX inhibit typed 3", 5, type("3"), 0x1B, 10, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hides the fixture's harness: a new program per case keeps one case's bytes and cursor from
    // reaching the next.
    Harness h;
    h.StartAtMainScreen();
    // Set before the screen opens, so the field starts from this value.
    h.program().model.generalBlock[c.offset] = c.before;
    h.program().menus.index = 2;
    h.AltTap();
    h.Type("O");
    for (int i = 0; i < c.item; ++i) h.Down();
    // Counted after the cursor is in place, so beeps from getting there are left out.
    const int bells = h.Bells();
    c.keys(h);
    EXPECT_EQ(h.program().model.generalBlock[c.offset], c.stored);
    EXPECT_EQ(h.Bells() - bells, c.bells);
  }
}

TEST_F(Feature, NumberWithAnEmbeddedSpaceIsRefusedOnEnter) {
  Open();
  const int bells = h.Bells();
  h.CtrlF(1);  // edit the shown " 60" as it stands
  h.Enter();
  EXPECT_EQ(h.Bells() - bells, 2);
  // The refused text leaves the old value: 4 units of 15 s, the 60 shown.
  EXPECT_EQ(G(0x16), 4);
  EXPECT_EQ(p().keys.HelpTopic, 13) << "Enter still moves on";
}

// A switch stores a function code: 0 to 10, or 15 for None. Stepping goes from 10 to 15 and from
// 15 to 0. Choosing some functions also sets a marker byte or a flag elsewhere in the model, and
// taking the function away resets the marker.
TEST_F(Feature, SwitchFunctionsSetTheKeyMarkersAndFlags) {
  Open();
  GoTo(8);  // B Switch: "Group Down "
  h.Space();
  EXPECT_EQ(h.Text(27, 16, 11), "None       ");
  EXPECT_EQ(G(0x24), 15);
  EXPECT_EQ(G(0x29), 0xFF);
  h.Space();
  EXPECT_EQ(h.Text(27, 16, 11), "System Scan");
  EXPECT_EQ(G(0x24), 0);
  // 0x29 is the marker for System Scan: 0x00 while a switch has it, 0xFF when none does.
  EXPECT_EQ(G(0x29), 0x00) << "at once";
  ShiftSpace();
  EXPECT_EQ(G(0x24), 15);
  EXPECT_EQ(G(0x29), 0xFF);
  ShiftSpace();
  EXPECT_EQ(G(0x24), 10) << "down from None skips the unused codes";
  h.Space();
  h.Space();
  h.Space();  // 15, 0, 1
  EXPECT_EQ(h.Text(27, 16, 11), "Del/Add    ");
  EXPECT_EQ(G(0x2A), 0x00);

  EXPECT_FALSE(p().model.FixedCallKeyFlag);
  h.Down();  // C Switch: Group Up (9) -> 10, 15, 0, ..., 4
  // Seven steps from 9 pass 10, 15, 0, 1, 2 and 3 and end on 4.
  for (int i = 0; i < 7; ++i) h.Space();
  EXPECT_EQ(h.Text(27, 17, 11), "Fixed Call ");
  EXPECT_TRUE(p().model.FixedCallKeyFlag);

  // Sys Number Display shows *** and cannot change until a switch has ALP/sys.grp.
  h.Right();  // item 20 ... back up to 17
  h.Up();
  h.Up();
  h.Up();
  EXPECT_EQ(h.Text(64, 14, 3), "***");
  h.Space();
  // Space on the masked item changes nothing.
  EXPECT_EQ(G(0x1E), 0xFF);
  h.Left();  // item 6, S Switch: None -> 0 ... 5
  // From None, 15, the first step gives 0 and the sixth gives 5.
  for (int i = 0; i < 6; ++i) h.Space();
  EXPECT_EQ(h.Text(27, 14, 11), "ALP/sys.grp");
  EXPECT_TRUE(p().model.AlpKeyFlag);
  h.Right();
  EXPECT_EQ(h.Text(64, 14, 3), "Yes");
  EXPECT_EQ(h.Attr(64, 14), p().screen.roles.HighlightColor);
  h.Space();
  EXPECT_EQ(h.Text(64, 14, 3), "No ");
  // Bit 0 set means Yes; it was set all along, so unmasking showed Yes without writing anything.
  EXPECT_EQ(G(0x1E), 0xFE);
  h.Esc();

  // The trunking editor's menu bar line now offers F10 for the fixed call.
  EXPECT_EQ(h.Text(29, 4, 22), "< System Information >");
  // System 0 is made a trunking system so that Enter in the list opens the trunking editor.
  p().model.InitSystem(0, kFormatTrunking);
  h.Enter();
  EXPECT_EQ(p().keys.ScreenContext, 12311);
  EXPECT_EQ(h.Row(0), "  File  Model  Edit  Program  Setup                     F10=Fix Call  F1=Help   ");
}

// The steps build on each other: an expected byte holds the changes of the rows before it, so the
// order of the table matters. Most options own one bit of 0x1E; System Search uses two, 0x18, with
// both set for None, 0x10 for Manual and neither for Auto. From 0x9B, Auto therefore gives 0x83
// and Manual 0x93.
TEST_F(Feature, OptionSwitchesToggleTheirBits) {
  Open();
  struct Step {
    int item;
    bool shift;
    int col, row, width;
    const char* shown;
    size_t offset;
    uint8_t byte;
  };
  const Step steps[] = {
      {11, false, 64, 8, 10, "GrpUp/Down", 0x28, 0x01},
      {11, true, 64, 8, 10, "SysUp/Down", 0x28, 0x00},
      {12, false, 64, 9, 11, "Last Used  ", 0x1E, 0xBF},
      {13, false, 64, 10, 3, "Yes", 0x1E, 0x9F},
      {14, true, 64, 11, 3, "No ", 0x1E, 0x9B},
      {15, false, 64, 12, 6, "Auto  ", 0x1E, 0x83},
      {15, false, 64, 12, 6, "Manual", 0x1E, 0x93},
      {15, false, 64, 12, 6, "None  ", 0x1E, 0x9B},
      {15, true, 64, 12, 6, "Manual", 0x1E, 0x93},
      {15, true, 64, 12, 6, "Auto  ", 0x1E, 0x83},
      {16, false, 64, 13, 9, "Grp Name ", 0x1E, 0x81},
      {17, false, 64, 14, 3, "No ", 0x1E, 0x80},  // selectable by group name
      {18, false, 64, 15, 3, "Yes", 0x1F, 0xFE},
  };
  int at = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    // The first step uses GoTo to cross to the right column; later ones move down by the
    // difference, and a repeated item does not move.
    if (at == 0)
      GoTo(s.item);
    else
      for (; at < s.item; ++at) h.Down();
    at = s.item;
    if (s.shift)
      ShiftSpace();
    else
      h.Space();
    EXPECT_EQ(h.Text(s.col, s.row, s.width), s.shown);
    EXPECT_EQ(G(s.offset), s.byte);
  }
  p().model.generalBlock[0x28] = 7;  // a value the knob does not name: shown as nothing
  h.Up();
  EXPECT_EQ(h.Text(64, 8, 10), "          ");
}

// Alt closes just the pop-up and leaves the cursor on its opener, so one Down reaches the next
// opener.
TEST_F(Feature, OpenersRunThePopupsAltStaysEscLeaves) {
  Open();
  GoTo(19);
  h.Enter();
  EXPECT_EQ(h.Text(21, 10, 38), std::string("║             DTMF Decode            ║"_cp));
  EXPECT_EQ(p().keys.ScreenContext, 1210);
  h.AltTap();
  // The pop-up had covered part of this row, so the match shows that the screen beneath was
  // restored.
  EXPECT_EQ(h.Text(2, 16, 54), std::string("║ B Switch            : [Group Down ] │ DTMF Decode..."_cp));
  EXPECT_EQ(h.Text(2, 24, 44), "Arrows:Move  Enter:Open  Alt:Abort  Esc:Main") << "still on the opener";
  h.Down();
  h.Enter();
  EXPECT_EQ(h.Text(4, 10, 71),
            std::string("║                            DTMF Encode                              ║"_cp));
  h.AltTap();
  h.Down();
  h.Enter();
  EXPECT_EQ(h.Text(25, 10, 25), std::string("║         Mode          ║"_cp));
  h.Esc();
  EXPECT_EQ(h.Text(29, 4, 22), "< System Information >") << "Esc in a popup closes the screen too";
}

}  // namespace
}  // namespace rm::test

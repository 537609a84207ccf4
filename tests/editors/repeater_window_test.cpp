// The repeater window of a trunking system: as drawn, its cursor cycle, typed
// frequencies with the derived transmit frequency, and the leave check.
#include <gtest/gtest.h>

#include "editors/repeater_window.h"
#include "tests/editors/editor_fixture.h"

namespace rm::test {
namespace {

class RepeaterWindowTest : public EditorTest {
 protected:
  // s is the zero-based system index; the system must exist and its editor be open before F6 can
  // bring up the window.
  void OpenRepeaters(int s) {
    Make(s, kFormatTrunking);
    Open(s);
    h.F(6);
  }
};

TEST_F(RepeaterWindowTest, AsDrawn) {
  // The band in the Area Code row belongs to the variant, so it is chosen before the window is
  // drawn.
  model().SetVariant(kVariantF2);
  OpenRepeaters(0);
  ExpectRows(7, 4,
             {"╔═══════════════════════════════════════════════════════════════╗"_cp,
              "║                      Repeater Information                     ║"_cp,
              "╟───────────────────────────────────────────────────────────────╢"_cp,
              "║ Area Code     : 0            ( 470-490 MHz Radio )            ║"_cp,
              "║ Home Repeater : 1                                             ║"_cp,
              "║       Radio Frequency                 Radio Frequency         ║"_cp,
              "║ No  Receive    Transmit   TEL   No  Receive    Transmit   TEL ║"_cp,
              "║  1                              11                            ║"_cp});
  EXPECT_EQ(h.Text(7, 20, 65), std::string("║ 10                              20                            ║"_cp));
  EXPECT_EQ(Context(), 12312);
  EXPECT_EQ(Topic(), 71);
  // The cursor on a top row highlights the label padded to 13 cells, the width of Home Repeater:
  // columns 9 to 21, with 22 back in window colour.
  EXPECT_EQ(h.Attr(9, 7), roles().HighlightColor);
  EXPECT_EQ(h.Attr(21, 7), roles().HighlightColor);
  EXPECT_EQ(h.Attr(22, 7), roles().WindowColor);
  EXPECT_EQ(h.Text(56, 0, 12), "            ") << "no F10 hint here";
  EXPECT_EQ(StatusText(), Padded("\x18\x19:Move  Space,F2:Up  Enter:Input"));
}

TEST_F(RepeaterWindowTest, ReceiveDerivesTransmitAndTelToggles) {
  OpenRepeaters(2);
  h.Down();
  h.Down();  // repeater 1, receive
  EXPECT_EQ(Topic(), 73);
  EXPECT_EQ(h.Attr(9, 11), roles().HighlightColor);
  // Repeater 1 has no transmit frequency yet, so Enter also fills that in, 5 MHz higher.
  h.Type("460.5");
  h.Enter();
  EXPECT_EQ(h.Text(13, 11, 20), "460.50000  465.50000");
  EXPECT_EQ(Topic(), 74) << "the cursor moves to the transmit field";
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Enter:Input  F6:Rx+5MHz  Alt:Abort  Esc:Main"));
  h.Right();
  EXPECT_EQ(h.Text(35, 11, 3), "No ");
  h.Space();
  EXPECT_EQ(h.Text(35, 11, 3), "Yes");
  EXPECT_EQ(h.Attr(35, 11), roles().HighlightColor);
  h.Down();
  h.Left();
  h.Left();  // repeater 2, receive
  // 467 itself is within the band, but the derived 472 is not: it is held to 470, which rings two
  // bells.
  h.Type("467");
  const int bells = h.Bells();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 2);
  EXPECT_EQ(h.Text(24, 12, 9), "470.00000");
  h.Space();  // in the transmit field: starts an empty field
  h.Key(8, 14);
  h.Enter();  // emptied: the whole repeater goes
  EXPECT_EQ(h.Text(13, 12, 25), std::string(25, ' '));
  h.Esc();
  ASSERT_TRUE(AtList()) << "home repeater 1 has its receive frequency";
  // Repeater 1: receive 12840 with TEL Yes (bit 15 clear), transmit 13240, step flags.
  EXPECT_EQ(Bytes(2, 0x18, 6), (std::vector<uint8_t>{0x28, 0x32, 0xB8, 0xB3, 0xFF, 0xFF}));
  EXPECT_EQ(Bytes(2, 0x1E, 4), std::vector<uint8_t>(4, 0xFF)) << "repeater 2 cleared, TEL No";
}

TEST_F(RepeaterWindowTest, AreaCodeHomeRepeaterAndTheLeaveCheck) {
  OpenRepeaters(0);
  // Area codes stop at 1, so 5 is held to 1 with two bells, and Enter moves on to the home
  // repeater.
  h.Type("5");
  int bells = h.Bells();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 2);
  EXPECT_EQ(h.Text(25, 7, 1), "1");
  EXPECT_EQ(Topic(), 72);
  h.ShiftF(2);
  EXPECT_EQ(h.Text(25, 8, 2), "20") << "1 is preceded by 20";
  h.Space();
  EXPECT_EQ(h.Text(25, 8, 2), "1 ");
  h.Type("3");
  h.Enter();
  // Home repeater 3 has no receive frequency, so leaving, by Esc as by Alt, first asks for
  // confirmation.
  h.Esc();
  EXPECT_TRUE(h.Shows("Home repeater number is not correct."));
  EXPECT_TRUE(h.Shows("Are you sure ?"));
  EXPECT_TRUE(h.Shows("<-,->,Space,F2:Move  Enter:Select  Alt,Esc:Abort"));
  h.Enter();  // Cancel is preselected
  EXPECT_EQ(Context(), 12312) << "the window stays";
  h.AltTap();
  EXPECT_TRUE(h.Shows("Are you sure ?"));
  h.Type("O");
  EXPECT_EQ(Context(), 12311) << "Alt, confirmed: back in the editor";
  // The byte packs area code 1 as bit 5 (0x20) and home repeater 3 in the low five bits: 0x20 | 3
  // = 0x23.
  EXPECT_EQ(Block(0, 0x01) & 0x3F, 0x23) << "area code 1, home repeater 3";
  h.F(6);
  // The confirmed Alt kept home repeater 3, so the reopened window runs into the same question.
  h.Esc();
  h.Type("O");
  EXPECT_EQ(Context(), 12311) << "Esc, confirmed: Ok leaves no key, so back in the editor too";
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Enter:Input  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main"));
}

TEST_F(RepeaterWindowTest, HomeRepeaterOutsideItsRangeCountsAsWithoutFrequency) {
  Make(0, kFormatTrunking);
  // The low five bits of 0xDF are 31, more than the 20 repeaters there are, so the field shows
  // blanks instead of a number.
  model().systemBlocks[0x01] = 0xDF;  // home repeater 31, from loaded data
  Open(0);
  h.F(6);
  EXPECT_EQ(h.Text(25, 8, 2), "  ");
  EXPECT_EQ(StatusText(), Padded("\x18\x19:Move  Space,F2:Up  Enter:Input"));
  h.Esc();
  EXPECT_TRUE(h.Shows("Home repeater number is not correct."));
}

// Repeater n sits on row n + 1, below the area code (row 0) and the home repeater (row 1). Columns
// 0 to 2 are receive, transmit and TEL of repeaters 1 to 10, columns 3 to 5 the same for 11 to 20.
// Crossing between the halves adds or subtracts 3, and the area code row keeps the column, so {0,
// 1} and {21, 4} lead to each other.
TEST(RepeaterCursor, CycleOfRowsAndColumns) {
  struct Case {
    RepeaterCursor from;
    KeyCode key;
    RepeaterCursor to;
  };
  const Case cases[] = {
      {{0, 1}, KEY_UP, {21, 4}},                                   // area code to repeater 20's transmit
      {{21, 4}, KEY_DOWN, {0, 1}},                                 // and back
      {{11, 0}, KEY_DOWN, {12, 3}},                                // repeater 10 to repeater 11
      {{12, 5}, KEY_UP, {11, 2}},   {{5, 2}, KEY_RIGHT, {15, 3}},  // TEL of 4 to the receive field of 14
      {{5, 0}, KEY_LEFT, {15, 5}},                                 // receive of 4 to the TEL field of 14
      {{15, 5}, KEY_RIGHT, {5, 0}}, {{5, 2}, KEY_ENTER, {6, 0}},   // Enter on TEL: next repeater's receive
      {{5, 0}, KEY_ENTER, {5, 1}},  {{1, 2}, KEY_ENTER, {2, 0}},   // home repeater: to repeater 1
      {{0, 0}, KEY_LEFT, {0, 0}},                                  // no sideways move on the top rows
  };
  for (const Case& c : cases) {
    // MoveRepeaterCursor changes its argument, so it gets a copy and the row's start stays
    // readable in the failure text.
    RepeaterCursor at = c.from;
    MoveRepeaterCursor(at, c.key);
    EXPECT_EQ(at.row, c.to.row) << c.from.row << "," << c.from.col << " key " << c.key;
    EXPECT_EQ(at.col, c.to.col) << c.from.row << "," << c.from.col << " key " << c.key;
  }
}

}  // namespace
}  // namespace rm::test

/*
 * Drives the three pop-ups behind the Optional Feature screen with simulated keys, and checks both
 * what is drawn and which bytes of the model change. Open walks from the main screen to one
 * opener. The tests then move by counted cursor steps, so an expectation depends on where the
 * earlier keys left the cursor. The two DTMF pop-ups keep their data in dtmfBlock, the mode
 * switches in generalBlock. Where a test needs special data it writes the bytes straight into the
 * model and lets the program show them.
 */
#include "editors/dtmf_popups.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// The Optional Feature screen open on one of its pop-ups (item 19, 20 or 21).
class Dtmf : public ::testing::Test {
 protected:
  void SetUp() override { h.StartAtMainScreen(); }
  // Right jumps from item 0 to item 11 and the loop steps down the rest, so Open(19) presses Down
  // eight times before Enter.
  void Open(int opener) {
    p().menus.index = 2;
    h.AltTap();
    h.Type("O");
    h.Right();
    for (int i = 11; i < opener; ++i) h.Down();
    h.Enter();
  }
  // Clears the modifier afterwards so that later keys in the test are not sent with Shift held.
  void ShiftSpace() {
    h.Modifiers(kShiftLeft);
    h.Space();
    h.Modifiers(0);
  }
  void Down(int n) {
    for (int i = 0; i < n; ++i) h.Down();
  }
  Program& p() { return h.program(); }
  // Reads just as many cells as the expected text has, so a match says nothing about what follows
  // it on the line.
  std::string Status(const std::string& expected) { return h.Text(2, 24, static_cast<int>(expected.size())); }
  uint8_t D(size_t offset) { return p().model.dtmfBlock[offset]; }
  // Returns a copy; offset + n must stay within the 128 bytes of the block.
  std::vector<uint8_t> Bytes(size_t offset, size_t n) {
    return std::vector<uint8_t>(p().model.dtmfBlock.begin() + offset, p().model.dtmfBlock.begin() + offset + n);
  }

  Harness h;
};

// Items 2 to 7 need a code: with none they show asterisks, and Space must leave the whole block
// alone. The help topic is 27 plus the item number, so the timer, item 7, has 34.
TEST_F(Dtmf, DecodeWithoutCodesShowsPlaceholdersAndIgnoresSpace) {
  Open(19);
  const std::string rows[] = {
      "╔════════════════════════════════════╗"_cp, "║             DTMF Decode            ║"_cp,
      "╟────────────────────────────────────╢"_cp, "║ Primary Code     : [       ]       ║"_cp,
      "║ Secondary Code   : [       ]       ║"_cp, "║ D.B.D.Code       : [*******]       ║"_cp,
      "║ Pri.Dec.Response : [*********]     ║"_cp, "║ Sec.Dec.Response : [*********]     ║"_cp,
      "║ D.B.D.Response   : [*************] ║"_cp, "║ Auto Reset       : [*******]       ║"_cp,
      "║ Auto Reset Timer : [***] s         ║"_cp, "╚════════════════════════════════════╝"_cp,
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(h.Text(21, 9 + static_cast<int>(i), 38), rows[i]) << i;
  EXPECT_EQ(Status("\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main"),
            "\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main");
  EXPECT_EQ(p().keys.HelpTopic, 27);
  const auto before = p().model.dtmfBlock;
  Down(2);
  for (int item = 2; item <= 7; ++item) {
    EXPECT_EQ(Status("\x18\x19:Move  Alt:Abort  Esc:Main"), "\x18\x19:Move  Alt:Abort  Esc:Main") << item;
    EXPECT_EQ(p().keys.HelpTopic, 27 + item);
    h.Space();
    h.Down();
  }
  EXPECT_EQ(p().model.dtmfBlock, before);
  EXPECT_EQ(p().keys.HelpTopic, 27) << "Down wraps from the timer to the primary code";
}

// A code is kept as a length byte (0x03 primary, 0x04 secondary, 0x05 D.B.D.) and digits packed
// two to a byte, low nibble first, with F as filler: "12" gives 0x21. A length of 0xFF means no
// code. Enter stores the code and moves to the next item.
TEST_F(Dtmf, DecodeCodesStoreOnEnterOnly) {
  Open(19);
  h.Type("12");
  h.AltTap();  // not Enter: the typed code is dropped, and the pop-up closes
  EXPECT_EQ(D(0x03), 0xFF);
  // The screen below still stands on the opener, so Enter alone brings the pop-up back, at its
  // first item.
  h.Enter();
  h.Type("12");
  h.Enter();
  EXPECT_EQ(D(0x03), 2);
  EXPECT_EQ(Bytes(0x06, 4), (std::vector<uint8_t>{0x21, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(h.Text(43, 12, 7), "12     ");
  EXPECT_EQ(h.Text(43, 15, 9), "Alert    ") << "the primary response applies now";
  EXPECT_EQ(h.Text(43, 14, 7), "       ") << "and the D.B.D. code can be typed";
  h.Down();
  h.Type("0*#d");
  h.Enter();  // into the D.B.D. code
  EXPECT_EQ(D(0x05), 4);
  // In these codes the digit 0 is stored as nibble A, * as B, # as C and D as 0, so the typed text
  // packs to 0xBA, then 0x0C.
  EXPECT_EQ(Bytes(0x0E, 4), (std::vector<uint8_t>{0xBA, 0x0C, 0xFF, 0xFF}));
  EXPECT_EQ(h.Text(43, 17, 13), "TX Inhibit   ");
  EXPECT_EQ(h.Text(43, 16, 9), "*********") << "no secondary code";

  // A blank inside a code is refused with a message; the cursor stays.
  h.Up();
  // Enter had left the cursor on item 3; the secondary code is item 1.
  h.Up();
  h.Type("1 3");
  h.Enter();
  EXPECT_TRUE(h.Shows("Invalid data. Press any key."));
  h.Space();
  EXPECT_EQ(D(0x04), 0xFF);
  EXPECT_EQ(p().keys.HelpTopic, 28);
  EXPECT_FALSE(h.Shows("Invalid data. Press any key.")) << "the message is gone from the screen";

  // Responses toggle both of their bits; clearing the primary code keeps them.
  Down(2);
  // Both bits clear shows Transpond, both set shows Alert.
  h.Space();
  EXPECT_EQ(h.Text(43, 15, 9), "Transpond");
  EXPECT_EQ(D(0x00) & 0x30, 0x00);
  h.Space();
  EXPECT_EQ(D(0x00) & 0x30, 0x30);
  // Item 3 plus five steps passes the last item, 7, and wraps to item 0.
  Down(5);  // to the primary code
  const int bells = h.Bells();
  h.Space();  // starts an empty field
  h.Enter();
  EXPECT_EQ(h.Bells() - bells, 1);
  EXPECT_EQ(D(0x03), 0xFF);
  EXPECT_EQ(D(0x00) & 0x30, 0x30) << "the response bits stay";
  EXPECT_EQ(h.Text(43, 14, 7), "*******") << "no codes left";
}

// The timer holds seconds in byte 0x02, from 0 (shown as Off) to 254. Auto Reset can be changed
// once a code exists, so a one-digit secondary code, 5 with F as filler, is put in before the
// pop-up opens.
TEST_F(Dtmf, AutoResetAndItsTimer) {
  p().model.dtmfBlock[0x04] = 1;  // a secondary code
  p().model.dtmfBlock[0x0A] = 0xF5;
  Open(19);
  EXPECT_EQ(h.Text(43, 18, 7), "Disable");
  EXPECT_EQ(h.Text(43, 19, 3), "***");
  Down(6);
  h.Space();
  EXPECT_EQ(h.Text(43, 18, 7), "Enable ");
  // A cleared bit means enabled.
  EXPECT_EQ(D(0x00) & 0x08, 0);
  EXPECT_EQ(h.Text(43, 19, 3), " 30");
  h.Down();
  EXPECT_EQ(Status("\x18\x19:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main"),
            "\x18\x19:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main");
  h.Type("9");
  h.AltTap();  // any closing key stores the typed number
  EXPECT_EQ(D(0x02), 9);
  h.Enter();
  Down(7);
  h.Type("0");
  h.Enter();
  EXPECT_EQ(D(0x02), 0);
  h.Up();  // wraps back to the timer
  EXPECT_EQ(h.Text(43, 19, 3), "Off");
  ShiftSpace();
  EXPECT_EQ(D(0x02), 254);
  // Leaves the timer and comes back, so the next step starts from the stored 254.
  h.Up();
  h.Down();
  h.Space();
  EXPECT_EQ(D(0x02), 0) << "254 up wraps to 0";
  int bells = h.Bells();
  h.Type("300");
  h.Enter();
  // A number above the range is held to 254, with two beeps.
  EXPECT_EQ(D(0x02), 254);
  EXPECT_EQ(h.Bells() - bells, 2);
  // Enter wrapped the cursor to item 0, so the byte changes while the timer is not being edited.
  p().model.dtmfBlock[0x02] = 7;  // shown "  7"
  Down(7);
  bells = h.Bells();
  // Edits the shown text as it stands; its leading blanks make Enter refuse the number, and 7
  // stays.
  h.CtrlF(1);
  h.Enter();
  EXPECT_EQ(h.Bells() - bells, 1) << "an embedded blank: one beep here";
  EXPECT_EQ(D(0x02), 7);
}

// Masking is a matter of display: the hidden settings keep their bytes and come back when 12 keys
// are chosen again. Items 0 to 7 are the left column, 8 to 16 the memories.
TEST_F(Dtmf, EncodeHidesAutodialUnlessTwelveKeysAndAutodial) {
  Open(20);
  const std::string rows[] = {
      "╔═════════════════════════════════════════════════════════════════════╗"_cp,
      "║                            DTMF Encode                              ║"_cp,
      "╟────────────────────────────┬────────────────────────────────────────╢"_cp,
      "║ 12Key/16Key    : [12Key]   │ Autodial Memory 1 : [                ] ║"_cp,
      "║ Sidetone       : [Enable ] │ Autodial Memory 2 : [                ] ║"_cp,
      "║ Manual Dial    : [Enable ] │ Autodial Memory 3 : [                ] ║"_cp,
      "║ Autodial       : [Enable ] │ Autodial Memory 4 : [                ] ║"_cp,
      "║ Memory Write   : [Enable ] │ Autodial Memory 5 : [                ] ║"_cp,
      "║ Digit Time     : [ 6] dps  │ Autodial Memory 6 : [                ] ║"_cp,
      "║ First Digit    : [   0] ms │ Autodial Memory 7 : [                ] ║"_cp,
      "║ * and # Digit  : [   0] ms │ Autodial Memory 8 : [                ] ║"_cp,
      "║                            │ Autodial Memory 9 : [                ] ║"_cp,
      "╚════════════════════════════╧════════════════════════════════════════╝"_cp,
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(h.Text(4, 9 + static_cast<int>(i), 71), rows[i]) << i;
  EXPECT_EQ(p().keys.ScreenContext, 1211);
  EXPECT_EQ(p().keys.HelpTopic, 35);
  EXPECT_EQ(h.Attr(24, 12), p().screen.roles.HighlightColor);
  EXPECT_EQ(h.Attr(28, 12), p().screen.roles.HighlightColor);

  const auto before = p().model.dtmfBlock;
  h.Space();  // 16 keys
  // Bit 0 of this byte is set for 12 keys and clear for 16.
  EXPECT_EQ(D(0x15), 0xFE);
  EXPECT_EQ(h.Text(23, 14, 9), "[*******]");
  EXPECT_EQ(h.Text(23, 15, 9), "[*******]");
  EXPECT_EQ(h.Text(23, 16, 9), "[*******]");
  EXPECT_EQ(h.Text(23, 17, 4), "[**]");
  EXPECT_EQ(h.Text(23, 18, 6), "[****]");
  EXPECT_EQ(h.Text(55, 20, 18), "[****************]");
  Down(2);
  EXPECT_EQ(Status("Arrows:Move  Alt:Abort  Esc:Main"), "Arrows:Move  Alt:Abort  Esc:Main");
  h.Space();  // Manual Dial: not changeable now
  EXPECT_EQ(D(0x14), 0xFF);
  h.Up();
  h.Up();
  h.Space();  // 12 keys again
  std::array<uint8_t, 128> expected = before;
  EXPECT_EQ(p().model.dtmfBlock, expected) << "hiding changed no byte";
  Down(3);
  h.Space();  // Autodial off: only the memory write, digit times and memories hide
  // Autodial is bit 1, cleared when off; Manual Dial stays usable.
  EXPECT_EQ(D(0x14), 0xFD);
  EXPECT_EQ(h.Text(24, 14, 7), "Enable ");
  EXPECT_EQ(h.Text(24, 16, 7), "*******");
}

// The times are stored as codes, not as the numbers shown: 6, 10 and 15 dps are 27, 16 and 11.
// Stepping goes through the table in shown order and wraps at both ends.
TEST_F(Dtmf, EncodeDigitTimesStepThroughTheirCodes) {
  p().model.dtmfBlock[0x16] = 11;  // 15 dps
  p().model.dtmfBlock[0x18] = 5;   // outside the table: shown as 0
  Open(20);
  Down(5);
  EXPECT_EQ(h.Text(24, 17, 2), "15");
  EXPECT_EQ(Status("Arrows:Move  Space,F2:Up  Alt:Abort  Esc:Main"), "Arrows:Move  Space,F2:Up  Alt:Abort  Esc:Main");
  h.Space();
  EXPECT_EQ(h.Text(24, 17, 2), " 6");
  EXPECT_EQ(D(0x16), 27);
  // One setting writes two bytes; 0x17 was not prepared above, so this shows that the step sets
  // both.
  EXPECT_EQ(D(0x17), 27);
  ShiftSpace();
  EXPECT_EQ(D(0x16), 11);
  ShiftSpace();
  EXPECT_EQ(h.Text(24, 17, 2), "10");
  EXPECT_EQ(D(0x17), 16);
  h.Down();
  EXPECT_EQ(h.Text(24, 18, 4), "   0");
  ShiftSpace();  // from outside the table the first step goes to its first entry
  EXPECT_EQ(D(0x18), 0);
  ShiftSpace();
  // Stepping down from the first entry wraps to the last, 1000 ms, stored as 30.
  EXPECT_EQ(h.Text(24, 18, 4), "1000");
  EXPECT_EQ(D(0x18), 30);
  h.Down();
  h.Space();
  h.Space();
  EXPECT_EQ(h.Text(24, 19, 4), " 500");
  EXPECT_EQ(D(0x19), 15);
  EXPECT_EQ(D(0x18), 30);
}

// Memory n, counted from 0, has its length at 0x1B + n and eight bytes of digits at 0x28 + 8n, low
// nibble first.
TEST_F(Dtmf, EncodeMemoriesAndColumnMoves) {
  Open(20);
  h.Right();  // item 8, memory 1
  EXPECT_EQ(p().keys.HelpTopic, 43);
  EXPECT_EQ(Status("Arrows:Move  Enter:Input  Alt:Abort  Esc:Main"), "Arrows:Move  Enter:Input  Alt:Abort  Esc:Main");
  EXPECT_EQ(h.Attr(35, 12), p().screen.roles.HighlightColor);
  EXPECT_EQ(h.Attr(51, 12), p().screen.roles.HighlightColor);
  h.Type("1A*");
  h.Enter();
  EXPECT_EQ(D(0x1B), 3);
  // Here * is nibble E, unlike in the decode codes, where it is B.
  EXPECT_EQ(Bytes(0x28, 8), (std::vector<uint8_t>{0xA1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(h.Text(56, 12, 16), "1A*             ");
  h.Type("0123456789ABCD*#");
  h.Enter();  // memory 2, sixteen digits
  EXPECT_EQ(D(0x1C), 16);
  // The # is nibble F, the same as the filler, so the length byte is what tells a final # from an
  // unused place.
  EXPECT_EQ(Bytes(0x30, 8), (std::vector<uint8_t>{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}));
  h.Type("55 5");
  h.Enter();  // memory 3 with a blank: refused
  EXPECT_TRUE(h.Shows("Invalid data. Press any key."));
  h.Space();
  EXPECT_EQ(D(0x1D), 0xFF);
  // Item 10 has the same topic as item 8: the memories do not follow the 35 plus item rule of the
  // left column.
  EXPECT_EQ(p().keys.HelpTopic, 43);
  for (int i = 0; i < 6; ++i) h.Down();  // memory 9, item 16
  // The right column has one item more than the left, so items 15 and 16 both lead to item 7.
  h.Left();
  EXPECT_EQ(p().keys.HelpTopic, 42) << "item 16 goes to item 7";
  h.Right();
  EXPECT_EQ(h.Attr(35, 19), p().screen.roles.HighlightColor) << "item 7 goes to item 15";
  h.Down();
  h.Down();
  EXPECT_EQ(p().keys.HelpTopic, 35) << "Down wraps from 16 to 0";
}

// The three switches share one byte. From 0xE6 to 0xF6, 0xF7 and 0xF3 the changes are bit 4, bit 0
// and bit 2, so a step must leave its neighbours' bits alone.
TEST_F(Dtmf, ModeTogglesItsBits) {
  Open(21);
  EXPECT_EQ(h.Text(25, 12, 25), std::string("║ Test      : [Disable] ║"_cp));
  EXPECT_EQ(p().keys.ScreenContext, 1212);
  EXPECT_EQ(p().keys.HelpTopic, 44);
  EXPECT_EQ(Status("\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main"),
            "\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main");
  h.Space();
  EXPECT_EQ(p().model.generalBlock[0x20], 0xE6);
  EXPECT_EQ(h.Text(39, 12, 9), "[Enable ]");
  h.Down();
  ShiftSpace();
  EXPECT_EQ(p().model.generalBlock[0x20], 0xF6);
  h.Down();
  h.Space();
  EXPECT_EQ(p().model.generalBlock[0x20], 0xF7);
  EXPECT_EQ(p().keys.HelpTopic, 46);
  h.Down();
  h.Space();
  EXPECT_EQ(p().model.generalBlock[0x20], 0xF3) << "Down wraps to Test";
  h.AltTap();
  EXPECT_EQ(h.Text(42, 18, 7), "Mode...") << "back on the Optional Feature screen";
}

}  // namespace
}  // namespace rm::test

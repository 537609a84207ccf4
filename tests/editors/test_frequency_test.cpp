/*
 * Drives the whole program by keystrokes through two screens of the Edit menu: the table of ten
 * test channels and the two embedded message lines. The fixture starts at the main screen, and
 * Open picks a screen by its menu letter. The tests then type into fields and compare the screen
 * text, the bells rung and the words or bytes left in the model, as the case needs. Channel words
 * are read from the tuning block, message lines through a view of the general block.
 */
#include "editors/test_frequency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/byte_fields.h"
#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

class TestFrequencies : public ::testing::Test {
 protected:
  void SetUp() override { h.StartAtMainScreen(); }
  // menus.index selects the pull-down that Alt opens, so it has to be set before the Alt; the
  // letter then picks the entry in it.
  void Open(const char* letter = "T") {
    p().menus.index = 2;
    h.AltTap();
    h.Type(letter);
  }
  void Enter(const char* text) {
    h.Type(text);
    h.Enter();
  }
  Program& p() { return h.program(); }
  // Receive / transmit words and flags word of channel c = 1..10.
  uint16_t Word(int c, int which) { return ReadWord(p().model.tuningBlock.data() + 0x80 + 6 * (c - 1) + 2 * which); }
  // Writes straight to the block, past the editor's own checks. Each channel takes six bytes from
  // 0x80 on, so channel 8 starts at 0x80 + 42.
  void SetWord(int c, int which, uint16_t w) {
    WriteWord(p().model.tuningBlock.data() + 0x80 + 6 * (c - 1) + 2 * which, w);
  }
  std::pair<int, int> Cursor() { return {h.Screen().cursorCol, h.Screen().cursorRow}; }
  std::string Status(const std::string& expected) { return h.Text(2, 24, static_cast<int>(expected.size())); }

  Harness h;
};

TEST_F(TestFrequencies, ScreenAsDrawn) {
  p().model.SetVariant(kVariantF4);
  p().model.NewModel(true);
  Open();
  const std::string rows[] = {
      "╔═══════════════════════════════════════════════════════╗"_cp,
      "║                    Test Frequency                     ║"_cp,
      "║                 ( 400-430 MHz Radio )                 ║"_cp,
      "╟───────────────────────────────────────────────────────╢"_cp,
      "║           Frequency                  Frequency        ║"_cp,
      "║  No.  Receive   Transmit    No.  Receive   Transmit   ║"_cp,
      "║   1   418.10000 418.00000    6   418.40000 418.40000  ║"_cp,
      "║   2   406.10000 406.00000    7                        ║"_cp,
      "║   3   429.97500 429.98750    8                        ║"_cp,
      "║   4   418.00000 418.00000    9                        ║"_cp,
      "║   5   418.20000 418.20000   10                        ║"_cp,
      "╚═══════════════════════════════════════════════════════╝"_cp,
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(h.Text(11, 6 + static_cast<int>(i), 57), rows[i]) << i;
  // The box covers columns 11 to 67, so column 68 lies just outside it, in the shadow.
  EXPECT_EQ(h.Attr(68, 7), p().screen.roles.ShadowColor);
  EXPECT_EQ(Status("Arrows:Move  Enter:Input  Alt:Abort  Esc:Main"), "Arrows:Move  Enter:Input  Alt:Abort  Esc:Main");
  EXPECT_EQ(Cursor(), std::make_pair(19, 12));
  EXPECT_EQ(p().keys.ScreenContext, 12);
  EXPECT_EQ(p().keys.HelpTopic, 11);
  h.Right();
  EXPECT_EQ(Status("Arrows:Move  Enter:Input  F6:Rx+5MHz  Alt:Abort  Esc:Main"),
            "Arrows:Move  Enter:Input  F6:Rx+5MHz  Alt:Abort  Esc:Main");
  h.Modifiers(kShiftLeft);
  EXPECT_EQ(h.Text(2, 24, 10), "F6:Rx+3MHz");
  h.Modifiers(0);
  h.End();
  h.Right();  // transmit of channel 10, which has no receive frequency
  EXPECT_EQ(Status("Arrows:Move  Alt:Abort  Esc:Main"), "Arrows:Move  Alt:Abort  Esc:Main");
  EXPECT_EQ(Cursor(), std::make_pair(56, 16));
  h.Esc();
  EXPECT_EQ(p().keys.PendingKey, KEY_ESC);
  EXPECT_EQ(h.Text(29, 4, 22), "< System Information >");
}

TEST_F(TestFrequencies, ReceiveDerivesTransmitAndRefusesTheTenKilohertzRaster) {
  Open();
  h.Down();
  // Channels 6 to 10 stand in the right half, starting again at row 12, so channel 7 is on row 13.
  for (int i = 0; i < 5; ++i) h.Down();  // receive of channel 7 (blank)
  EXPECT_EQ(Cursor(), std::make_pair(46, 13));
  int bells = h.Bells();
  Enter("460.0125");
  EXPECT_EQ(h.Text(46, 13, 19), "460.01250 465.01250");
  // The low 15 bits count steps of 12.5 kHz from 300 MHz: 160.0125 / 0.0125 = 12801, and 5 MHz
  // more is 400 steps, 13201.
  EXPECT_EQ(Word(7, 0) & 0x7FFF, 12801);
  EXPECT_EQ(Word(7, 1) & 0x7FFF, 13201);
  EXPECT_EQ(Word(7, 2) & 0xC0, 0xC0) << "both step flags 12.5 kHz";
  EXPECT_EQ(h.Bells(), bells);
  EXPECT_EQ(Cursor(), std::make_pair(56, 13)) << "on to the transmit field";

  h.Left();  // receive of channel 7 again
  const uint16_t rx = Word(7, 0), tx = Word(7, 1);
  bells = h.Bells();
  // 460.01 falls between steps 12800 (460.0) and 12801 (460.0125); the refusal rings two bells and
  // leaves both words as they were.
  Enter("460.0100");
  EXPECT_EQ(h.Bells() - bells, 2);
  EXPECT_EQ(Word(7, 0), rx);
  EXPECT_EQ(Word(7, 1), tx);
  EXPECT_EQ(Cursor(), std::make_pair(56, 13)) << "the cursor moves on all the same";

  h.Left();
  Enter("461");  // a channel with a transmit frequency keeps it
  EXPECT_EQ(h.Text(46, 13, 19), "461.00000 465.01250");

  h.Left();
  bells = h.Bells();
  Enter("449");  // held to the band
  EXPECT_EQ(h.Bells() - bells, 2);
  EXPECT_EQ(h.Text(46, 13, 9), "450.00000");
  Enter("471.5");  // the transmit field
  EXPECT_EQ(h.Text(56, 13, 9), "470.00000");
  EXPECT_EQ(Cursor(), std::make_pair(46, 14)) << "then the next channel's receive field";
}

TEST_F(TestFrequencies, ClearingPassingOverAndOffsets) {
  // 0x7FFF counts as blank like 0xFFFF. Moving off the channel is enough to tidy it: both words
  // become 0xFFFF, and the stray transmit word 0x1234 goes with them.
  SetWord(8, 0, 0x7FFF);  // blank, bit 15 clear
  SetWord(8, 1, 0x1234);
  Open();
  h.End();  // receive of channel 10
  h.Up();
  h.Up();  // receive of channel 8, passed over
  h.Down();
  EXPECT_EQ(Word(8, 0), 0xFFFF);
  EXPECT_EQ(Word(8, 1), 0xFFFF);

  // Emptying a transmit field clears the whole channel.
  h.Home();
  h.Right();
  h.Space();
  h.Key(8, 14);  // Backspace: the field is empty
  h.Enter();
  EXPECT_EQ(Word(1, 0), 0xFFFF);
  EXPECT_EQ(Word(1, 1), 0xFFFF);
  EXPECT_EQ(h.Text(19, 12, 19), "                   ");

  // A transmit frequency typed for a channel without receive frequency.
  h.Home();
  h.Right();
  // Channel 1 was emptied just above, so its receive word is blank and a transmit frequency is not
  // accepted for it.
  Enter("465");
  EXPECT_TRUE(h.Shows("First input Rx frequency data."));
  h.Space();
  EXPECT_EQ(Word(1, 1), 0xFFFF);
  EXPECT_EQ(Cursor(), std::make_pair(29, 12)) << "the cursor stays";

  // F6 and Shift+F6 derive the transmit frequency, held to the band.
  h.Left();
  int bells = h.Bells();
  // 468 itself is accepted; the two bells come from the derived 473, which lies above the band's
  // 470.
  Enter("468");
  EXPECT_EQ(h.Text(29, 12, 9), "470.00000") << "+5 MHz derived for the blank transmit, held to the band";
  EXPECT_EQ(h.Bells() - bells, 2);
  h.Left();
  h.Key(9, 15);  // nothing
  h.Right();
  bells = h.Bells();
  // Both keys are held to 470 here: 468 + 5 = 473 for F6 and 468 + 3 = 471 for Shift+F6. The later
  // 462.5 + 3 = 465.5 fits and shows the real offset.
  h.F(6);
  EXPECT_EQ(h.Text(29, 12, 9), "470.00000");
  EXPECT_EQ(h.Bells() - bells, 2);
  h.ShiftF(6);
  EXPECT_EQ(h.Text(29, 12, 9), "470.00000");
  h.Left();
  // The transmit field already holds 470, so this new receive frequency derives nothing.
  Enter("462.5");
  h.Left();
  h.F(6);  // in a receive field: nothing
  EXPECT_EQ(h.Text(19, 12, 19), "462.50000 470.00000");
  h.Right();
  h.ShiftF(6);
  EXPECT_EQ(h.Text(29, 12, 9), "465.50000");

  // A blank inside a typed frequency.
  h.Left();
  Enter("46 .5");
  EXPECT_TRUE(h.Shows("Invalid data. Press any key."));
  h.Space();
  EXPECT_EQ(h.Text(19, 12, 9), "462.50000");
}

TEST_F(TestFrequencies, EmbeddedMessageLines) {
  // The view reads and writes the live model bytes, so taken once here it shows what the editor
  // stores later.
  GeneralBlockView g = p().model.General();
  Open("E");
  const std::string rows[] = {
      "╔══════════════════════════════════════╗"_cp, "║          Embedded Message            ║"_cp,
      "╟──────────────────────────────────────╢"_cp, "║  [                                ]  ║"_cp,
      "║  [                                ]  ║"_cp, "╚══════════════════════════════════════╝"_cp,
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(h.Text(18, 7 + static_cast<int>(i), 40), rows[i]) << "0xFF fill shows as blanks, row " << i;
  }
  EXPECT_EQ(Status("\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main"),
            "\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main");
  EXPECT_EQ(p().keys.HelpTopic, 87);
  EXPECT_EQ(Cursor(), std::make_pair(22, 10));
  // Letters are stored as capitals, and the rest of the 32 bytes is filled with 0xFF, not with
  // blanks or zeros.
  Enter("hello");
  std::vector<uint8_t> line1(g.MessageLine(0).begin(), g.MessageLine(0).end());
  std::vector<uint8_t> expected = {'H', 'E', 'L', 'L', 'O'};
  expected.resize(32, 0xFF);
  EXPECT_EQ(line1, expected);
  EXPECT_EQ(Cursor(), std::make_pair(22, 11));
  Enter(std::string(32, ' ').c_str());
  EXPECT_TRUE(std::all_of(g.MessageLine(1).begin(), g.MessageLine(1).end(), [](uint8_t b) { return b == 0xFF; }));
  h.Down();
  h.Down();  // passing over keeps what this editor wrote
  std::vector<uint8_t> again(g.MessageLine(0).begin(), g.MessageLine(0).end());
  EXPECT_EQ(again, expected);
  EXPECT_EQ(h.Text(22, 10, 5), "HELLO");
  g.MessageLine(1)[3] = 0x00;  // a NUL from elsewhere becomes 0xFF when passed over
  h.Down();
  h.Down();
  EXPECT_EQ(g.MessageLine(1)[3], 0xFF);
  // The leading point stays and the second is dropped without a gap: .A;B.C becomes .A;BC, and the
  // sixth byte is fill.
  Enter(".A;B.C");  // a point is taken only as the first character
  EXPECT_EQ(std::string(g.MessageLine(0).begin(), g.MessageLine(0).begin() + 6), ".A;BC\xFF");
  h.AltTap();
  EXPECT_EQ(p().keys.PendingKey, KEY_ALT);
  EXPECT_EQ(h.Text(13, 0, 8), std::string("│ Edit │"_cp)) << "Alt goes back to the pull-down";
}

}  // namespace
}  // namespace rm::test

// The conventional system editor on the whole program: as drawn, typed frequencies and
// tones down to their bytes, the tone list, its messages and its System Data window.
#include <gtest/gtest.h>

#include "tests/editors/editor_fixture.h"

namespace rm::test {
namespace {

// Adds the layout of a conventional block to the editor fixture. Group records are 14 bytes each
// from 0x18, so group index 2 starts at 0x18 + 28 = 0x34. Within a record the words at 0, 2, 4, 6
// and 8 are receive, transmit, decode tone, encode tone and flags.
class ConventionalEditorTest : public EditorTest {
 protected:
  // Words lie low byte first: the bytes 0x81 0x6C read as 0x6C81.
  uint16_t Word(int s, int offset) { return static_cast<uint16_t>(Block(s, offset) | (Block(s, offset + 1) << 8)); }
  // Group g's record of system s, block offset + field offset.
  int Group(int g, int field) { return 0x18 + 14 * g + field; }
};

TEST_F(ConventionalEditorTest, AsDrawnWithCursorAndHighlights) {
  // Systems are counted from 0 here and from 1 on the screen, so index 5 shows as system 6.
  Make(5, kFormatConventional);
  model().SetVariant(kVariantF4);
  Open(5);
  ExpectRows(4, 4,
             {"╔═════════════════════════════════════════════════════════════════════╗"_cp,
              "║  System No. : 6   Format : Conventional    Frequency : 400-430 MHz  ║"_cp,
              "╟─────────────────────────────────────────────────────────────────────╢"_cp,
              "║           Frequency           SG/DSG                                ║"_cp,
              "║ F Grp Receive   Transmit    Dec   Enc  Grp-Name Pwr Call OptSig Bsy ║"_cp,
              "║     1                                                               ║"_cp});
  EXPECT_EQ(h.Text(4, 19, 71),
            std::string("╚═════════════════════════════════════════════════════════════════════╝"_cp));
  EXPECT_EQ(Context(), 12321);
  EXPECT_EQ(Topic(), 76);
  EXPECT_EQ(h.Attr(9, 9), roles().HighlightColor);
  EXPECT_EQ(h.Attr(10, 9), roles().HighlightColor);
  // A field waiting for input keeps the window's background and takes the highlight's background
  // colour as its text colour.
  const uint8_t waiting = static_cast<uint8_t>((roles().WindowColor & 0xF0) | (roles().HighlightColor >> 4));
  EXPECT_EQ(h.Attr(12, 9), waiting) << "the receive field waits for input";
  EXPECT_EQ(h.Attr(20, 9), waiting);
  EXPECT_EQ(h.Attr(21, 9), roles().WindowColor);
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Enter:Input  F9:Sys Data  Alt:Abort  Esc:Main"));

  h.Type("410.5");
  h.Enter();
  EXPECT_EQ(Topic(), 77);
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Enter:Input  F6:Rx+5MHz  F9:Sys Data  Alt:Abort  Esc:Main"));
  // On Transmit, F6 fills in receive plus 5 MHz, 410.5 to 415.5, and the cursor stays on the
  // field.
  h.F(6);
  EXPECT_EQ(h.Text(6, 9, 67), "    1 410.50000 415.50000                       Hi  No    No    No ");
  h.Right();
  h.Right();  // Enc
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Enter:Input  F2:SG/DSG List  F9:Sys Data  Alt:Abort  Esc:Main"));
  h.Right();
  h.Right();  // Pwr
  EXPECT_EQ(h.Attr(54, 9), roles().HighlightColor);
  EXPECT_EQ(h.Attr(56, 9), roles().HighlightColor);
  EXPECT_EQ(h.Attr(57, 9), roles().WindowColor);
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Space,F2:Select  F9:Sys Data  Alt:Abort  Esc:Main"));
  // Space and Shift-F2 step through Hi, Med and Low in opposite directions, both wrapping round.
  h.Space();    // Hi -> Med
  h.ShiftF(2);  // Med -> Hi
  h.ShiftF(2);  // Hi -> Low
  EXPECT_EQ(h.Text(54, 9, 3), "Low");
  h.Space();  // Low -> Hi
  EXPECT_EQ(h.Text(54, 9, 3), "Hi ");
}

TEST_F(ConventionalEditorTest, TypedFrequenciesReachTheBlock) {
  // The word counts channel steps above 300 MHz, of 12.5 kHz where step12k5 is set and of 10 kHz
  // otherwise. 460.0125 is 160.0125 / 0.0125 = 12801, but 460.01 is no multiple of 12.5 kHz and
  // becomes 160.01 / 0.01 = 16001. A value outside the variant's range is held to the nearer limit
  // with two bells: 449 gives 450 and 471.5 gives 470.
  struct Case {
    ModelVariant variant;
    const char* typed;
    uint16_t word;  // bits 0-14 of the receive word
    bool step12k5;
    const char* shown;
    int bells;
  };
  const Case cases[] = {
      {kVariantF1, "460.0125", 12801, true, "460.01250", 0}, {kVariantF1, "460.01", 16001, false, "460.01000", 0},
      {kVariantF1, "449", 12000, true, "450.00000", 2},      {kVariantF1, "471.5", 13600, true, "470.00000", 2},
      {kVariantF3, "489.99", 15200, true, "490.00000", 2},   {kVariantF3, "519.99", 21999, false, "519.99000", 0},
  };
  Make(0, kFormatConventional);
  // The system is made only once, so each case types over the frequency left by the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    model().SetVariant(c.variant);
    Open(0);
    h.Type(c.typed);
    const int bells = h.Bells();
    h.Enter();
    EXPECT_EQ(h.Bells(), bells + c.bells);
    EXPECT_EQ(h.Text(12, 9, 9), c.shown);
    h.Esc();
    ASSERT_TRUE(AtList());
    EXPECT_EQ(Word(0, Group(0, 0)) & 0x7FFF, c.word);
    EXPECT_EQ(Word(0, Group(0, 0)) & 0x8000, 0x8000) << "bit 15 kept";
    // Bit 15 of the flag word records which step the receive word counts in. Without it 12801
    // could not be turned back into a frequency.
    EXPECT_EQ((Word(0, Group(0, 8)) >> 15) & 1, c.step12k5 ? 1 : 0);
    EXPECT_EQ(Block(0, 0x04), 0) << "group 1 is the first active group";
  }
}

TEST_F(ConventionalEditorTest, ASpaceInAFrequencyIsRefused) {
  Make(0, kFormatConventional);
  Open(0);
  h.Type("460 5");
  h.Enter();
  EXPECT_TRUE(h.Shows("Invalid data. Press any key."));
  // This Enter only dismisses the message. The cursor stays on Receive, and the refused text
  // leaves the record blank, all 0xFF.
  h.Enter();
  EXPECT_EQ(Topic(), 76) << "the key that ended the field is dropped";
  EXPECT_EQ(h.Text(12, 9, 9), "         ");
  h.Esc();
  EXPECT_EQ(Bytes(0, 0x18, 14), std::vector<uint8_t>(14, 0xFF));
}

TEST_F(ConventionalEditorTest, TransmitDerivedAndTheFlagBits) {
  Make(2, kFormatConventional);
  Open(2);
  h.Type("460.0125");
  h.Enter();
  h.F(6);
  EXPECT_EQ(h.Text(22, 9, 9), "465.01250");
  // Shift-F6 adds 3 MHz where F6 adds 5, so 460.0125 gives 463.0125.
  h.ShiftF(6);
  EXPECT_EQ(h.Text(22, 9, 9), "463.01250");
  h.Left();
  h.Type("468");
  h.Enter();
  EXPECT_EQ(h.Text(22, 9, 9), "463.01250") << "a new receive frequency keeps the transmit";
  const int bells = h.Bells();
  // 468 + 5 = 473 lies above the range, so the transmit is held to 470 with two bells, just like a
  // typed frequency.
  h.F(6);
  EXPECT_EQ(h.Bells(), bells + 2);
  EXPECT_EQ(h.Text(22, 9, 9), "470.00000");
  h.Esc();
  const uint16_t flags = Word(2, Group(0, 8));
  EXPECT_EQ(flags & 0x0C, 0x0C) << "channels differ (bit 2), transmit entered after receive (bit 3)";
  // 13600 steps of 12.5 kHz are 170 MHz above 300, the 470 shown.
  EXPECT_EQ(Word(2, Group(0, 2)) & 0x7FFF, 13600);
}

TEST_F(ConventionalEditorTest, TonesTypedPickedAndCopied) {
  Make(0, kFormatConventional);
  Open(0);
  h.Right();
  h.Right();  // Dec on a blank group
  // A decode tone needs a receive frequency and an encode tone a transmit frequency, so the same
  // "67" is refused twice in this test, each time with the message for the missing one.
  h.Type("67");
  h.Enter();
  EXPECT_TRUE(h.Shows("First input Rx frequency data."));
  h.Enter();
  h.Home();
  h.Left();
  h.Left();
  h.Type("455");
  h.Enter();
  h.Enter();  // over the blank transmit (its encode tone goes with it)
  // A code typed without its last letter is taken as the normal one, N.
  h.Type("D023");
  h.Enter();
  EXPECT_EQ(h.Text(33, 9, 5), "D023N");
  h.Type("67");
  h.Enter();
  EXPECT_TRUE(h.Shows("First input Tx frequency data."));
  h.Enter();
  h.F(2);
  EXPECT_TRUE(h.Shows("First input Tx frequency data.")) << "no list without a transmit frequency";
  h.Enter();
  // From Enc back to Transmit, which is still blank, so that F6 can derive it from 455.
  h.Left();
  h.Left();
  h.F(6);  // transmit 460.00000
  h.Right();
  h.F(2);  // the list
  ExpectRows(59, 4,
             {"╔═════════════════╗"_cp, "║      SG/DSG     ║"_cp, "╟─────┬─────┬─────╢"_cp, "║ 67.0│D023N│D023I║"_cp});
  EXPECT_EQ(h.Text(60, 16, 17), std::string(" 91.5│D065N│D065I"_cp));
  EXPECT_EQ(h.Attr(60, 7), roles().HighlightColor);
  EXPECT_EQ(StatusText(), Padded("Arrows,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main"));
  // The bar starts on 67.0 in the SG column although the field holds D023N, so two rows down and
  // one column right is the third normal code.
  h.Down();
  h.Down();
  h.Right();  // D026N
  h.Enter();  // and on to Enc
  EXPECT_EQ(h.Text(33, 9, 5), "D026N") << "the list stores the chosen entry";
  h.F(6);  // F6 on Enc copies the decode word
  EXPECT_EQ(h.Text(39, 9, 5), "D026N");
  h.Esc();
  EXPECT_EQ(Word(0, Group(0, 6)), Word(0, Group(0, 4)));
  EXPECT_EQ(Word(0, Group(0, 4)) & 0x8000, 0x8000);
}

TEST_F(ConventionalEditorTest, PassingOverAToneStoresTheTextShown) {
  Make(0, kFormatConventional);
  Open(0);
  h.Type("455");
  h.Enter();
  h.F(6);  // transmit 460.00000
  h.Esc();
  // System 0's block starts at offset 0, so Group's offsets index the array directly. The bytes
  // are changed while the editor is closed and are seen when it opens again.
  auto& b = model().systemBlocks;
  b[Group(0, 4)] = 0x81;  // decode D023N with bit 15 clear
  b[Group(0, 5)] = 0x6C;
  // The word 0xC032 is 0xC000 plus the tone in tenths of a hertz, 0x32 = 50.
  b[Group(0, 6)] = 0x32;  // encode SG 5.0 Hz, below the range
  b[Group(0, 7)] = 0xC0;
  Open(0);
  h.Right();
  h.Right();
  h.Right();  // over Dec
  EXPECT_EQ(Topic(), 79);
  int bells = h.Bells();
  h.Right();  // over Enc: held to 60.0
  EXPECT_EQ(h.Bells(), bells + 2);
  h.Left();
  EXPECT_EQ(h.Text(39, 9, 5), " 60.0");
  h.F(6);    // the decode word, bit 15 and all
  h.Left();  // over Enc again: the text D023N, stored as an encode word
  h.Esc();
  // Passing over Dec left its word as it was, bit 15 still clear. Enc received the same 0x6C81
  // from F6, and passing over it set bit 15, which gives 0xEC81.
  EXPECT_EQ(Word(0, Group(0, 4)), 0x6C81);
  EXPECT_EQ(Word(0, Group(0, 6)), 0xEC81);
}

TEST_F(ConventionalEditorTest, ToneListScrollsStopsAndEscLeavesTheEditor) {
  Make(0, kFormatConventional);
  Open(0);
  h.Type("455");
  h.Enter();
  h.Right();
  h.F(2);
  h.End();
  EXPECT_EQ(h.Text(66, 16, 5), "D754N") << "the last entry at the bottom";
  EXPECT_EQ(h.Attr(60, 16), roles().HighlightColor);
  h.Down();
  EXPECT_EQ(h.Text(66, 16, 5), "D754N") << "the list stops at its end";
  h.Home();
  h.Up();
  EXPECT_EQ(h.Text(66, 7, 5), "D023N") << "and at its top";
  // A page is the ten rows 7 to 16, so entry 10, counted from 0, comes to the top.
  h.PgDn();
  EXPECT_EQ(h.Text(66, 7, 5), "D071N");
  h.Left();  // wraps to the inverted column
  h.Key(0, 80);
  h.Left();
  h.Left();   // back to SG
  h.Enter();  // row 1 of SG from entry 10: 97.4
  EXPECT_EQ(h.Text(33, 9, 5), " 97.4");
  // Choosing a tone moved the cursor on to Enc, so this goes back to Dec before the list is opened
  // again.
  h.Left();
  h.F(2);
  h.Esc();
  EXPECT_TRUE(AtList()) << "Esc in the list closes the editor";
  // Esc in the second list keeps the tone chosen in the first, 97.4 Hz as 974 tenths.
  EXPECT_EQ(Word(0, Group(0, 4)), 0xC000 + 974);
}

TEST_F(ConventionalEditorTest, SystemDataWindowAndLockout) {
  Make(0, kFormatConventional);
  model().generalBlock[0x29] = 0x00;
  // With 0xFF here the lockout applies and can be switched. The same byte set to 0x00 further down
  // makes the field show *** and ignore Space.
  model().generalBlock[0x2A] = 0xFF;
  Open(0);
  h.F(9);
  ExpectRows(24, 4,
             {"╔════════════════════════════╗"_cp, "║         System Data        ║"_cp,
              "╟────────────────────────────╢"_cp, "║ System Name    :           ║"_cp});
  EXPECT_EQ(h.Text(24, 8, 30), std::string("║ System Lockout : No        ║"_cp));
  EXPECT_EQ(Context(), 12320);
  EXPECT_EQ(Topic(), 85);
  EXPECT_EQ(h.Attr(26, 7), roles().HighlightColor);
  EXPECT_EQ(h.Attr(39, 7), roles().HighlightColor);
  EXPECT_EQ(h.Attr(40, 7), roles().WindowColor);
  h.Type("DEPOT");
  h.Enter();
  EXPECT_EQ(Topic(), 86);
  // Bytes 0x18 and 0x19 are the up and down arrows of code page 437.
  EXPECT_EQ(StatusText(), Padded("\x18\x19:Move  Space,F2:Select  Alt:Abort  Esc:Main"));
  h.Space();
  EXPECT_EQ(h.Text(43, 8, 3), "Yes");
  EXPECT_EQ(h.Attr(43, 8), roles().HighlightColor);
  // Alt closes only this window: the context is the editor's again, and both the name and the
  // lockout have been stored.
  h.AltTap();
  EXPECT_EQ(Context(), 12321);
  EXPECT_EQ(Bytes(0, 0x10, 8), (std::vector<uint8_t>{'D', 'E', 'P', 'O', 'T', 0, 0, 0}));
  // The bit is inverted: lockout Yes is bit 7 clear.
  EXPECT_EQ(Block(0, 0x01) & 0x80, 0);
  model().generalBlock[0x2A] = 0x00;
  h.F(9);
  h.Down();
  EXPECT_EQ(h.Text(43, 8, 3), "***");
  EXPECT_EQ(StatusText(), Padded("\x18\x19:Move  Alt:Abort  Esc:Main"));
  h.Space();
  EXPECT_EQ(Block(0, 0x01) & 0x80, 0) << "no toggle where the lockout does not apply";
}

TEST_F(ConventionalEditorTest, FixedRevertCallAndGroupCopyOfAChannel) {
  Make(6, kFormatConventional);
  model().generalBlock[0x25] = 4;  // a Fixed Call key
  model().RefreshKeyFlags();
  Open(6);
  h.F(10);
  EXPECT_TRUE(h.Shows("First input Rx frequency data."));
  h.Enter();
  h.Type("452.5");
  h.Enter();
  h.F(10);
  // The choice opens on On, so Right and Left end where they began and Enter takes On.
  h.Right();  // Off
  EXPECT_EQ(h.Attr(46, 11), roles().HighlightColor);
  h.Left();
  h.Enter();  // On
  EXPECT_EQ(h.Text(6, 9, 2), "* ");
  // Shift-F3 asks for the number of the group to copy to. Group 3 on the screen is index 2, 28
  // bytes after the first record.
  h.ShiftF(3);
  h.Type("3");
  h.Enter();
  EXPECT_EQ(h.Text(6, 11, 15), "    3 452.50000") << "copied, but not the fixed revert call";
  h.Esc();
  EXPECT_TRUE(AtList());
  EXPECT_EQ(Bytes(6, 0x18 + 28, 14), Bytes(6, 0x18, 14));
  // The fixed call is kept in the general block as system 6, group 0, and not in the group's
  // record, so a byte for byte copy of the record does not carry the mark along.
  EXPECT_EQ(model().generalBlock[0x1C], 6);
  EXPECT_EQ(model().generalBlock[0x1D], 0);
}

TEST_F(ConventionalEditorTest, OptionKeysLeaveTheirFlagBits) {
  Make(0, kFormatConventional);
  Open(0);
  h.Type("455");
  h.Enter();
  // Enter has moved on to Transmit, and from there the five steps are Dec, Enc, Grp-Name, Pwr and
  // Call.
  for (int i = 0; i < 5; ++i) h.Right();  // Call
  h.Space();
  h.Right();
  h.ShiftF(2);  // OptSig: either key
  h.Right();
  h.Space();  // Bsy
  EXPECT_EQ(h.Text(54, 9, 19), "Hi  Yes   Yes   Yes");
  h.Esc();
  // The flag bits start out set, and Yes clears the bit for call (bit 4) and for busy lockout (bit
  // 13). Option signalling is a two-bit value instead, with 2 for Yes.
  const uint16_t flags = Word(0, Group(0, 8));
  EXPECT_EQ(flags & 0x3, 2) << "option signalling Yes";
  EXPECT_EQ(flags & 0x10, 0) << "call Yes";
  EXPECT_EQ(flags & 0x2000, 0) << "busy channel lockout Yes";
  EXPECT_EQ(flags & 0xC0, 0xC0) << "power untouched";
}

TEST_F(ConventionalEditorTest, EmptiedReceiveClearsTheGroupEvenWithEsc) {
  Make(0, kFormatConventional);
  Open(0);
  h.Type("455");
  h.Enter();
  h.Right();
  h.Right();
  h.Right();
  h.Type("AB");
  h.Enter();
  h.Home();
  // Enter after the name moved on to Pwr, five fields to the right of Receive.
  for (int i = 0; i < 5; ++i) h.Left();
  // Space begins input in the field and Backspace takes the character out again, so Esc leaves the
  // field while it is empty.
  h.Space();
  h.Key(8, 14);  // Backspace: an empty field
  h.Esc();
  ASSERT_TRUE(AtList());
  // The group name AB is cleared along with the frequency, as a group without a receive frequency
  // is blank in all 14 bytes.
  EXPECT_EQ(Bytes(0, 0x18, 14), std::vector<uint8_t>(14, 0xFF));
}

}  // namespace
}  // namespace rm::test

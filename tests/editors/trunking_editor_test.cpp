// The trunking system editor on the whole program: as drawn, its keys, the bytes they
// leave in the system's block, its messages and its System Data window.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/editors/editor_fixture.h"

namespace rm::test {
namespace {

class TrunkingEditorTest : public EditorTest {};

const std::string kEmptyEditor[] = {
    "╔════════════════════════════════════════════════════════════════════════╗"_cp,
    "║   System No. : 3   Format : Trunking                                   ║"_cp,
    "╟────────────────────────────────────────────────────────────────────────╢"_cp,
    "║ F Grp EncID DecID Grp-Name Pwr Call OptSig Grp-Lockout Trnspnd TlkArnd ║"_cp,
    "║     1                                                                  ║"_cp,
};

TEST_F(TrunkingEditorTest, AsDrawnWithCursorAndHighlights) {
  // Systems are counted from 0 in the helpers and from 1 on the screen, so Make(2) shows as System
  // No. 3.
  Make(2, kFormatTrunking);
  Open(2);
  ExpectRows(3, 4, std::vector<std::string>(std::begin(kEmptyEditor), std::end(kEmptyEditor)));
  EXPECT_EQ(h.Text(3, 17, 74),
            std::string("║    10                                                                  ║"_cp));
  EXPECT_EQ(h.Text(3, 18, 74),
            std::string("╚════════════════════════════════════════════════════════════════════════╝"_cp));
  EXPECT_EQ(h.Attr(77, 5), roles().ShadowColor);
  EXPECT_EQ(Context(), 12311);
  EXPECT_EQ(Topic(), 51);
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Enter:Input  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main"));
  EXPECT_EQ(h.Attr(8, 8), roles().HighlightColor) << "the group number";
  EXPECT_EQ(h.Attr(9, 8), roles().HighlightColor);
  EXPECT_EQ(h.Attr(7, 8), roles().WindowColor);
  EXPECT_EQ(h.Attr(10, 8), roles().WindowColor);
  // The field under the cursor waits for input: window background, the highlight's
  // background as foreground.
  const uint8_t waiting = static_cast<uint8_t>((roles().WindowColor & 0xF0) | (roles().HighlightColor >> 4));
  EXPECT_EQ(h.Attr(12, 8), waiting);
  EXPECT_EQ(h.Attr(14, 8), waiting);
  EXPECT_EQ(h.Attr(15, 8), roles().WindowColor);

  // A blank group takes its first encode ID as its decode ID as well, and its options start with
  // defaults: Hi power and No for the rest.
  h.Type("12");
  h.Enter();  // EncID of a blank group: both IDs
  // Letters are not taken by the DecID field, so the 12 stays and Enter just moves on to the name.
  h.Type("AB");
  h.Enter();  // on to the name
  h.Type("CD");
  h.Enter();
  EXPECT_EQ(h.Text(5, 8, 71), "    1   12    12    CD     Hi  No    No        No        No      No    ");
  EXPECT_EQ(Topic(), 54);
  EXPECT_EQ(h.Attr(32, 8), roles().HighlightColor) << "the value under the cursor";
  EXPECT_EQ(h.Attr(34, 8), roles().HighlightColor);
  EXPECT_EQ(h.Attr(35, 8), roles().WindowColor);
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Space,F2:Select  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main"));
  h.Modifiers(kShiftLeft);
  EXPECT_EQ(StatusText(), Padded("Space,F2:Select  F3:Grp Copy"));
  h.Modifiers(0);

  // Group 2 has no IDs yet, so the hint to select is gone and Space must leave its Pwr cell empty.
  h.Down();  // a blank group's options
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  F6:Repeater  F9:Sys Data  Alt:Abort  Esc:Main"));
  h.Space();
  EXPECT_EQ(h.Text(29, 9, 7), "       ") << "nothing to select on a blank group";
}

TEST_F(TrunkingEditorTest, KeysLeaveTheirBytesInTheBlock) {
  Make(0, kFormatTrunking);
  Open(0);
  h.Type("7");
  h.Enter();  // EncID 7 makes the group with decode ID 7 too
  h.Type("40");
  h.Enter();  // DecID 40
  h.Type("AB");
  h.Enter();  // name
  h.Space();  // Pwr Hi -> Med
  h.Right();
  h.Space();  // Call -> Yes
  h.Right();
  h.Space();  // OptSig -> Yes (2)
  h.Right();
  h.Space();  // Grp-Lockout -> Yes
  // The first of these two steps lands on Trnspnd, which stays No; its bit is therefore still 1 in
  // the stored flags, while lockout, call and talkaround are 0 for Yes.
  h.Right();
  h.Right();
  h.Key(' ', 57);  // TlkArnd -> Yes
  h.Enter();       // Enter on TlkArnd: EncID of group 2
  EXPECT_EQ(Topic(), 51);
  EXPECT_EQ(h.Attr(8, 9), roles().HighlightColor);
  h.Esc();
  ASSERT_TRUE(AtList());
  // DecID, EncID, flags (power 10, lockout 0, call 0, transpond 1, talkaround 0, opt 10),
  // unused byte, name.
  EXPECT_EQ(Bytes(0, 0x90, 8), (std::vector<uint8_t>{40, 7, 0b1000'1010, 0xFF, 'A', 'B', 0, 0}));
  EXPECT_EQ(Block(0, 0x04), 0xFF) << "no home repeater frequency: no active group";
}

TEST_F(TrunkingEditorTest, PowerStepsBothWaysAndIdsAreHeld) {
  Make(0, kFormatTrunking);
  Open(0);
  h.Type("0");
  const int bells = h.Bells();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 4) << "held to 1 twice: the encode ID, then the decode ID of the new group";
  EXPECT_EQ(h.Text(12, 8, 3), "  1");
  h.Left();
  // The upper limit is 250. The decode ID was set when the group was created, so a new encode ID
  // no longer changes it.
  h.Type("300");
  h.Enter();
  EXPECT_EQ(h.Text(12, 8, 3), "250");
  EXPECT_EQ(h.Text(18, 8, 3), "  1") << "the decode ID stays";
  h.Right();
  h.Right();  // Pwr "Hi "
  // Space steps the power through Hi, Med, Low and round again; Shift+F2 goes the other way, so Hi
  // is followed by Low.
  h.ShiftF(2);
  EXPECT_EQ(h.Text(32, 8, 3), "Low");
  h.Space();
  EXPECT_EQ(h.Text(32, 8, 3), "Hi ");
  h.Space();
  EXPECT_EQ(h.Text(32, 8, 3), "Med");
}

TEST_F(TrunkingEditorTest, MessagesOfTheGroupTable) {
  Make(0, kFormatTrunking);
  model().generalBlock[0x22] = 4;  // a Fixed Call key
  // The key is written straight into the block, so the flags have to be brought in line with it
  // before the editor opens and F10 is used.
  model().RefreshKeyFlags();
  Open(0);
  h.Right();
  h.Right();
  // Group 1 has no ID yet, so neither a name nor F10 is accepted for it; both give the same
  // message.
  h.Type("AB");
  h.Enter();
  EXPECT_TRUE(h.Shows("First input ID data. Press any key."));
  h.Enter();
  EXPECT_EQ(Topic(), 53) << "the Enter after the message is dropped";
  h.F(10);
  EXPECT_TRUE(h.Shows("First input ID data. Press any key."));
  h.Enter();
  h.Home();
  h.Left();
  h.Left();
  // A leading blank makes the typed number invalid. Nothing is stored: the group's encode ID at
  // 0x91 keeps its 0xFF.
  h.Type(" 5");
  h.Enter();
  EXPECT_TRUE(h.Shows("Invalid data. Press any key."));
  h.Enter();
  EXPECT_EQ(Topic(), 51);
  EXPECT_EQ(Block(0, 0x91), 0xFF);
  h.F(7);
  EXPECT_TRUE(h.Shows("Other systems not used."));
  EXPECT_TRUE(h.Shows("Press any key."));
  h.Enter();
  EXPECT_EQ(Context(), 12311);
}

TEST_F(TrunkingEditorTest, ClearingTheMarkedGroupClearsTheFixedRevertCall) {
  Make(3, kFormatTrunking);
  model().generalBlock[0x22] = 4;
  model().RefreshKeyFlags();
  Open(3);
  EXPECT_EQ(h.Text(56, 0, 12), "F10=Fix Call");
  h.Down();
  h.Type("9");
  h.Enter();
  h.Left();
  h.F(10);
  ExpectRows(29, 7,
             {"╔═════════════════════════╗"_cp, "║    Fixed Revert Call    ║"_cp, "╟─────────────────────────╢"_cp,
              "║                         ║"_cp, "║    [ On ]    [ Off ]    ║"_cp});
  EXPECT_EQ(h.Text(56, 0, 12), "            ") << "the hint is hidden";
  EXPECT_EQ(h.Attr(36, 11), roles().HighlightColor);
  EXPECT_EQ(Topic(), 49);
  // On is preselected; Enter stores the marked call as zero-based indexes: 3 for system 4 in 0x1C
  // and 1 for group 2 in 0x1D.
  h.Enter();
  EXPECT_EQ(model().generalBlock[0x1C], 3);
  EXPECT_EQ(model().generalBlock[0x1D], 1);
  EXPECT_EQ(h.Text(5, 9, 2), "* ");
  h.Right();
  // Emptying the decode ID deletes the whole group. Since the group was marked, the two bytes must
  // go back to 0xFF, or they would still name a group that no longer exists.
  h.Type(".");  // emptied decode ID
  h.Enter();
  EXPECT_EQ(h.Text(5, 9, 24), "    2                   ");
  EXPECT_EQ(model().generalBlock[0x1C], 0xFF);
  EXPECT_EQ(model().generalBlock[0x1D], 0xFF);
}

TEST_F(TrunkingEditorTest, GroupCopyHoldsTheTargetThenCopies) {
  Make(1, kFormatTrunking);
  Open(1);
  h.Type("33");
  h.Enter();
  h.ShiftF(3);
  ExpectRows(29, 8,
             {"╔══════════════════════════╗"_cp, "║        Group Copy        ║"_cp, "╟──────────────────────────╢"_cp,
              "║  Grp 1   --->  Grp [ 1]  ║"_cp, "╚══════════════════════════╝"_cp});
  EXPECT_EQ(Topic(), 50);
  EXPECT_EQ(StatusText(), Padded("Space,F2:Up  Enter:Input  Alt:Abort  Esc:Main"));
  const int bells = h.Bells();
  // There are ten groups, so 12 is held to 10 with two bells. That Enter only corrects the number;
  // a second Enter does the copy.
  h.Type("12");
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 2);
  EXPECT_EQ(h.Text(51, 11, 2), "10");
  EXPECT_EQ(Bytes(1, 0x90 + 8 * 9, 1)[0], 0xFF) << "the held target copies nothing yet";
  h.Enter();
  EXPECT_EQ(h.Text(5, 17, 20), "   10   33    33    ") << "the copy shows beneath at once";
  h.Space();  // 10 -> 1: the source itself
  // Copying group 1 onto itself has to leave it intact, since the source is compared with group 10
  // at the end.
  h.Enter();
  h.AltTap();
  EXPECT_EQ(Context(), 12311) << "Alt: back in the editor";
  h.Esc();
  EXPECT_EQ(Bytes(1, 0x90 + 8 * 9, 8), Bytes(1, 0x90, 8));
}

TEST_F(TrunkingEditorTest, SystemDataWindow) {
  Make(4, kFormatTrunking);
  Open(4);
  h.F(9);
  // Asterisks mark values that do not apply yet: lockout and scan weight here, and call indicator
  // and signalling as long as there is no fixed ID.
  ExpectRows(
      24, 4,
      {"╔═════════════════════════════╗"_cp, "║         System Data         ║"_cp, "╟─────────────────────────────╢"_cp,
       "║ System Name     :           ║"_cp, "║ System Lockout  : ***       ║"_cp, "║ Scan Weight     : *         ║"_cp,
       "║ Auto TEL Search : No        ║"_cp, "║ TA Busy Ch LO   : Yes       ║"_cp, "║ Fixed ID          1st   2nd ║"_cp,
       "║  ID             :           ║"_cp, "║  Call Indicator : ***   *** ║"_cp, "║  Opt Signalling : ***   *** ║"_cp,
       "║ Block ID's       Start Stop ║"_cp, "║  Telephone      :     -     ║"_cp, "║  TX Inhibit     :     -     ║"_cp,
       "║  Decode         :     -     ║"_cp, "╚═════════════════════════════╝"_cp});
  // The name field waits with the stored bytes in it; the 0xFF fill of a new block shows as blanks.
  EXPECT_EQ(Bytes(4, 0x10, 8), std::vector<uint8_t>(8, 0xFF));
  EXPECT_EQ(Context(), 12310);
  EXPECT_EQ(Topic(), 60);
  EXPECT_EQ(h.Attr(26, 7), roles().HighlightColor);
  EXPECT_EQ(h.Attr(40, 7), roles().HighlightColor);
  EXPECT_EQ(h.Attr(41, 7), roles().WindowColor);
  EXPECT_EQ(StatusText(), Padded("\x18\x19:Move  Enter:Input  Alt:Abort  Esc:Main"));
  h.Type("NORTH");
  h.Enter();
  // A typed name is filled up with zeros to eight bytes, in contrast to the 0xFF of a name never
  // entered.
  EXPECT_EQ(Bytes(4, 0x10, 8), (std::vector<uint8_t>{'N', 'O', 'R', 'T', 'H', 0, 0, 0}));
  EXPECT_EQ(Topic(), 61);
  EXPECT_EQ(StatusText(), Padded("\x18\x19:Move  Alt:Abort  Esc:Main")) << "lockout does not apply";
  h.Down();
  h.Down();  // Auto TEL Search
  h.Space();
  EXPECT_EQ(h.Text(44, 10, 3), "Yes");
  EXPECT_EQ(h.Attr(44, 10), roles().HighlightColor);
  h.Down();
  h.Space();  // TA busy: the bit where 1 means Yes
  // Both checked bits are 0 although Auto TEL Search is now Yes and TA Busy Ch LO now No: the two
  // settings use opposite polarity.
  EXPECT_EQ(Block(4, 0x01) & 0x40, 0);
  EXPECT_EQ(Block(4, 0x00) & 0x08, 0);

  h.Down();  // fixed ID 1st
  h.Type("77");
  h.Enter();  // to the 2nd
  EXPECT_EQ(Topic(), 65);
  // Each fixed ID has its own indicator: the 2nd has no ID, so there is nothing to select, while
  // one step left the 1st, with ID 77, accepts Space.
  h.Down();  // call indicator of the 2nd: blank
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Alt:Abort  Esc:Main"));
  h.Left();
  EXPECT_EQ(StatusText(), Padded("Arrows:Move  Space,F2:Select  Alt:Abort  Esc:Main"));
  h.Space();
  EXPECT_EQ(h.Text(44, 14, 9), "Yes   ***");

  h.Down();
  h.Down();  // Telephone start
  h.Type("20");
  h.Enter();  // the stop becomes 250
  EXPECT_EQ(h.Text(44, 17, 9), " 20 - 250");
  // A stop below its start of 20 is refused with one bell and the old 250 comes back; a value held
  // to its range rings two.
  h.Type("10");
  int bells = h.Bells();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 1);
  EXPECT_EQ(h.Text(44, 17, 9), " 20 - 250");
  EXPECT_EQ(Topic(), 69) << "on to TX Inhibit";
  h.Right();
  h.Type("40");
  bells = h.Bells();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 1) << "a stop without its start";
  EXPECT_EQ(h.Text(44, 18, 9), "    -    ");
  h.AltTap();
  EXPECT_EQ(Context(), 12311) << "Alt: back in the editor";
  // The run from 0x02 shows the layout: call indicator bits first, telephone start and stop at
  // 0x05 and 0x06, fixed IDs at 0x0B and 0x0C.
  EXPECT_EQ(Bytes(4, 0x02, 11), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 20, 250, 0xFF, 0xFF, 0xFF, 0xFF, 77, 0xFF}));
  EXPECT_EQ(Block(4, 0x02), 0xFE) << "call indicator of the 1st: Yes; the others stay 1";
  h.F(9);
  h.Esc();
  EXPECT_TRUE(AtList()) << "Esc in the window goes back to the list";
}

TEST_F(TrunkingEditorTest, FillBytesOfLoadedNamesShowAsBlanks) {
  Make(2, kFormatTrunking);
  // In stored order: decode ID 40, encode ID 7, the flags, the unused byte and a four-byte name
  // that is one letter and fill.
  const uint8_t group[] = {40, 7, 0x8A, 0xFF, 'A', 0xFF, 0xFF, 0xFF};
  std::copy(std::begin(group), std::end(group), model().systemBlocks.begin() + 2 * 256 + 0x90);
  model().systemBlocks[2 * 256 + 0x10] = 'N';  // the rest of the name stays 0xFF
  Open(2);
  EXPECT_EQ(h.Text(25, 8, 4), "A   ");
  h.Right();
  h.Right();
  EXPECT_EQ(h.Text(25, 8, 4), "A   ") << "the name field waiting with the stored bytes";
  // Enter on the untouched name must not rewrite it: the fill shows as blanks, but the bytes
  // compared at the end are still 0xFF.
  h.Enter();
  h.F(9);
  EXPECT_EQ(h.Text(44, 7, 8), "N       ");
  h.Esc();
  EXPECT_EQ(Bytes(2, 0x90, 8), std::vector<uint8_t>(std::begin(group), std::end(group)));
}

TEST_F(TrunkingEditorTest, ScanWeightAndLockoutWhereTheyApply) {
  Make(0, kFormatTrunking);
  // With these two general bytes, set before the window opens, lockout and scan weight hold real
  // values in place of the asterisks.
  model().generalBlock[0x29] = 0x00;
  model().generalBlock[0x2A] = 0xFF;
  Open(0);
  h.F(9);
  h.Down();
  EXPECT_EQ(h.Text(44, 8, 3), "No ");
  h.Space();
  EXPECT_EQ(h.Text(44, 8, 3), "Yes");
  EXPECT_EQ(h.Attr(44, 8), roles().HighlightColor);
  h.Down();
  EXPECT_EQ(StatusText(), Padded("\x18\x19:Move  Enter:Input  Space,F2:Up  Alt:Abort  Esc:Main"));
  h.ShiftF(2);
  EXPECT_EQ(h.Text(44, 9, 1), "8") << "1 wraps to 8";
  h.Space();
  EXPECT_EQ(h.Text(44, 9, 1), "1");
  h.Type("9");
  const int bells = h.Bells();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 2);
  // The typed 9 was held to 8, the highest weight. It is stored one less than shown in bits 4 to
  // 6: 8 becomes 7, or 0x70. Lockout Yes is a cleared bit 7 of the next byte.
  EXPECT_EQ(Block(0, 0x00) & 0x70, 0x70);
  EXPECT_EQ(Block(0, 0x01) & 0x80, 0x00);
}

}  // namespace
}  // namespace rm::test

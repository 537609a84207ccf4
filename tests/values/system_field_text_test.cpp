/*
 * Fixes the text of system and group fields, down to the column where each one starts. Each test
 * formats a system with InitSystem, opens its table where group or repeater records are needed,
 * changes values through the model or its views, then reads the text functions. The cases centre
 * on when a field shows its value and when it shows blanks or asterisks instead.
 */
#include "values/system_field_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "model/small_values.h"

namespace rm {
namespace {

// A screen line of blanks with each text placed at its absolute column, cut to the span
// [from, to): the field columns are the contract, not the spacing between them.
std::string Placed(int from, int to, std::initializer_list<std::pair<int, std::string>> texts) {
  std::string line(80, ' ');
  // Replacing as many characters as the text has keeps later columns in place. In Placed(5, 73,
  // ...) a text at column 8 ends up at index 3 of the result.
  for (const auto& [col, text] : texts) line.replace(static_cast<size_t>(col), text.size(), text);
  return line.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

// Group rows are what both the editors and the report print; one row per shape of data.
TEST(SystemFieldText, TrunkingRowsInUseBlankAndMarked) {
  RadioModel m;
  m.InitSystem(2, kFormatTrunking);
  // TrunkingEdit takes no system number, so the table it edits is the one opened here.
  m.OpenSystemTable(2);
  TrunkingTable t = m.TrunkingEdit();
  t.Group(0).SetDecodeId(12);
  t.Group(0).SetEncodeId(7);
  // Read in the order of the note, a clear single bit means Yes and a set one No.
  t.Group(0).SetFlags(0b10'0'1'1'0'10);  // Med, lockout Yes, call No, trnspnd No, tlk Yes, opt Yes
  // memcpy is needed because a string copy would stop at the zero. Both the zero and 0xFF must
  // print as blanks, giving "AB  ".
  std::memcpy(t.Group(0).Name().data(), "AB\0\xFF", 4);
  t.Group(1).SetEncodeId(250);  // encode ID alone: still a blank group
  // Written from column 5: numbers at 8, EncID 12, DecID 18, name 25, Pwr 32, Call 36,
  // OptSig 42, Grp-Lockout 52, Trnspnd 62, TlkArnd 70.
  EXPECT_EQ(TrunkingGroupRowText(m, 2, 0), Placed(5, 76,
                                                  {{8, " 1"},
                                                   {12, "  7"},
                                                   {18, " 12"},
                                                   {25, "AB  "},
                                                   {32, "Med"},
                                                   {36, "No "},
                                                   {42, "Yes"},
                                                   {52, "Yes"},
                                                   {62, "No "},
                                                   {70, "Yes"}}));
  // A group without a decode ID prints just its number and encode ID, and its row ends at column
  // 73, three short of a row in use.
  EXPECT_EQ(TrunkingGroupRowText(m, 2, 1), Placed(5, 73, {{8, " 2"}, {12, "250"}}));

  m.General().SetFixedCall(2, 0);
  EXPECT_EQ(TrunkingGroupRowText(m, 2, 0).substr(0, 2), "  ") << "no Fixed Call key: no mark";
  // The mark needs the key flag as well as a matching system and group; the call stored above
  // shows nothing until this is set.
  m.FixedCallKeyFlag = true;
  EXPECT_EQ(TrunkingGroupRowText(m, 2, 0).substr(0, 2), "* ");
  EXPECT_EQ(TrunkingGroupRowText(m, 3, 0).substr(0, 2), "  ") << "the mark names a system too";
}

TEST(SystemFieldText, ConventionalRowsInUseAndBlank) {
  RadioModel m;
  m.InitSystem(0, kFormatConventional);
  m.OpenSystemTable(0);
  // ASSERT stops the test here, as the row checked below depends on this frequency. Group index 3
  // prints as 4, and 460.0125 is filled out to five decimals.
  ASSERT_EQ(m.StoreFrequency(RecordKind::ConventionalGroup, 3, FrequencyWhich::Receive, "460.0125"), 0);
  std::string tone = "D023";
  // Entered without a final letter, the tone is shown as D023N. Transmit and encode are never set,
  // so their columns stay blank.
  m.StoreTone(3, ToneWhich::Decode, tone);
  ConventionalGroup g = m.ConventionalEdit().Group(3);
  g.SetPower(kPowerLow);
  g.SetCall(true);
  std::memcpy(g.Name().data(), "CH4 ", 4);
  // Written from column 6: number at 9, Receive 12, Transmit 22, Dec 33, Enc 39, name 47,
  // Pwr 54, Call 58, OptSig 64, Bsy 70.
  EXPECT_EQ(ConventionalGroupRowText(m, 0, 3), Placed(6, 73,
                                                      {{9, " 4"},
                                                       {12, "460.01250"},
                                                       {33, "D023N"},
                                                       {47, "CH4 "},
                                                       {54, "Low"},
                                                       {58, "Yes"},
                                                       {64, "No "},
                                                       {70, "No "}}));
  // A blank conventional row keeps the full width: 6 + 61 = 67 characters, the same as columns 6
  // to 73.
  EXPECT_EQ(ConventionalGroupRowText(m, 0, 9), "   10 " + std::string(61, ' '));
}

TEST(SystemFieldText, SystemDataTextsFollowTheMarkersAndBlankIds) {
  RadioModel m;
  m.InitSystem(5, kFormatTrunking);
  // Both views write straight into m, so each change below shows in the next text without a
  // separate store.
  GeneralBlockView general = m.General();
  SystemBlockView sys = m.System(5);
  // Byte 0x29 at 0xFF masks both texts. With it at 0, the weight shows, but lockout also depends
  // on 0x2A: 0xFF there shows the value and 0 masks it again.
  general.Bytes()[0x29] = 0xFF;
  EXPECT_EQ(ScanWeightText(m, 5), "*");
  EXPECT_EQ(SystemLockoutText(m, 5), "***");
  general.Bytes()[0x29] = 0x00;
  general.Bytes()[0x2A] = 0xFF;
  sys.SetScanWeight(8);
  EXPECT_EQ(ScanWeightText(m, 5), "8");
  EXPECT_EQ(SystemLockoutText(m, 5), "No ");
  general.Bytes()[0x2A] = 0x00;
  EXPECT_EQ(SystemLockoutText(m, 5), "***");

  // The second fixed ID starts out blank, and its call indicator stays masked until an ID is set.
  EXPECT_EQ(FixedIdText(m, 5, FixedIdSlot::Second), "   ");
  EXPECT_EQ(FixedIdCallIndicatorText(m, 5, FixedIdSlot::Second), "***");
  sys.SetFixedId(FixedIdSlot::Second, 9);
  sys.SetFixedIdCallIndicator(FixedIdSlot::Second, true);
  EXPECT_EQ(FixedIdText(m, 5, FixedIdSlot::Second), "  9");
  EXPECT_EQ(FixedIdCallIndicatorText(m, 5, FixedIdSlot::Second), "Yes");
  EXPECT_EQ(FixedIdOptionSignallingText(m, 5, FixedIdSlot::Second), "No ");
  EXPECT_EQ(TaBusyLockoutText(m, 5), "Yes") << "the one bit where 1 means Yes";
}

TEST(SystemFieldText, HomeRepeaterOutsideItsRangeHasNoReceive) {
  RadioModel m;
  m.InitSystem(1, kFormatTrunking);
  m.OpenSystemTable(1);
  // Repeater records count from 0, so index 19 is repeater 20, the single one given a receive
  // frequency.
  m.StoreFrequency(RecordKind::Repeater, 19, FrequencyWhich::Receive, "460.00000");
  struct Case {
    int home;
    const char* text;
    bool hasReceive;
  };
  // Home 1 is in range but its repeater has no frequency, while 0, 21 and 31 name no repeater.
  // Zero still prints as a digit; numbers above 20 print as blanks.
  for (Case c : {Case{20, "20", true}, Case{1, "1 ", false}, Case{0, "0 ", false}, Case{21, "  ", false},
                 Case{31, "  ", false}}) {
    m.System(1).SetHomeRepeater(c.home);
    EXPECT_EQ(HomeRepeaterText(m, 1), c.text) << c.home;
    EXPECT_EQ(HomeRepeaterHasReceive(m, 1), c.hasReceive) << c.home;
  }
  EXPECT_EQ(RepeaterReceiveText(m, 1, 19), "460.00000");
  EXPECT_EQ(RepeaterTransmitText(m, 1, 19), std::string(9, ' '));
  EXPECT_EQ(RepeaterTelText(m, 1, 19), "No ");
}

}  // namespace
}  // namespace rm

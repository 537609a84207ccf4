// Typed text to stored bytes for every field kind of the system editors.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/small_values.h"

#include "values/conventional_entry.h"
#include "values/repeater_entry.h"
#include "values/system_field_text.h"
#include "values/trunking_entry.h"

namespace rm {
namespace {

// The flag tells edited text from a field merely passed over with key; the entry functions judge
// the same text differently by it.
TypedField Typed(std::string_view text, KeyCode key = KEY_ENTER) { return {text, true, key}; }
TypedField Passed(std::string_view text, KeyCode key) { return {text, false, key}; }

// A span has no comparison of its own; as a vector the contents can be compared and are printed
// when a test fails.
std::vector<uint8_t> Bytes(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }

struct TrunkingEntry : ::testing::Test {
  RadioModel m;
  // The system gets its format before its table is opened; the tests then work on the table
  // through TrunkingEdit().
  void SetUp() override {
    m.InitSystem(4, kFormatTrunking);
    m.OpenSystemTable(4);
  }
  TrunkingGroup G(int g) { return m.TrunkingEdit().Group(g); }
};

TEST_F(TrunkingEntry, IdsTypedIntoAGroup) {
  struct Case {
    const char* what;
    bool encode;
    TypedField field;
    uint8_t dec, enc;  // expected IDs afterwards, group 0 starting blank
    int beeps;
    EntryMessage message;
  };
  const Case cases[] = {
      {"encode ID creates the group", true, Typed("12"), 12, 12, 0, EntryMessage::None},
      {"0 is held to 1, in both IDs", true, Typed("0"), 1, 1, 4, EntryMessage::None},
      {"300 is held to 250, in both IDs", true, Typed("300"), 250, 250, 4, EntryMessage::None},
      {"space inside", true, Typed(" 12"), 0xFF, 0xFF, 0, EntryMessage::InvalidData},
      {"left with Esc", true, Typed("12", KEY_ESC), 0xFF, 0xFF, 0, EntryMessage::None},
      {"decode ID alone", false, Typed("40"), 40, 0xFF, 0, EntryMessage::None},
      {"not edited", false, Passed("", KEY_ENTER), 0xFF, 0xFF, 0, EntryMessage::None},
  };
  for (const Case& c : cases) {
    // Every row starts from a blank group, so an ID that should not be stored shows up as 0xFF.
    G(0).Clear();
    // The encode entry creates a blank group and so fills both IDs; the decode entry sets its own
    // ID and leaves the encode ID at 0xFF.
    EntryOutcome out = c.encode ? EnterEncodeId(m, 0, c.field) : EnterDecodeId(m, 4, 0, c.field);
    EXPECT_EQ(G(0).DecodeId(), c.dec) << c.what;
    EXPECT_EQ(G(0).EncodeId(), c.enc) << c.what;
    EXPECT_EQ(out.beeps, c.beeps) << c.what;
    EXPECT_EQ(out.message, c.message) << c.what;
    // The closing key is dropped exactly when a message is shown. A value held to its limit beeps,
    // but the key still counts.
    EXPECT_EQ(out.dropKey, c.message != EntryMessage::None) << c.what;
  }
  // Group 0 is blank after the last row. With 40 stored as its decode ID, the encode entry of 0
  // beeps 2 times instead of 4 and does not reach the decode ID.
  EnterDecodeId(m, 4, 0, Typed("40"));
  EXPECT_EQ(EnterEncodeId(m, 0, Typed("0")).beeps, 2) << "a group in use keeps its decode ID";
  EXPECT_EQ(G(0).DecodeId(), 40);
}

TEST_F(TrunkingEntry, EmptiedIdsAndNames) {
  // This fills both IDs with 7, and the next line replaces the decode ID by 9, so the two can be
  // told apart below.
  EnterEncodeId(m, 3, Typed("7"));
  EnterDecodeId(m, 4, 3, Typed("9"));
  EnterEncodeId(m, 3, Typed("", KEY_ESC));  // emptied: no encode ID, the group stays
  EXPECT_EQ(G(3).EncodeId(), 0xFF);
  EXPECT_EQ(G(3).DecodeId(), 9);

  EnterTrunkingGroupName(m, 3, Typed("AB"));
  // A short name is padded with zero bytes, while an emptied one is stored as four 0xFF bytes; the
  // two must not be mixed up.
  EXPECT_EQ(Bytes(G(3).Name()), (std::vector<uint8_t>{'A', 'B', 0, 0}));
  EnterTrunkingGroupName(m, 3, Typed(""));
  EXPECT_EQ(Bytes(G(3).Name()), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
  // Group 5 has no ID yet, so the name is refused and all 8 bytes of its record stay blank.
  EXPECT_EQ(EnterTrunkingGroupName(m, 5, Typed("XY")).message, EntryMessage::FirstInputId);
  EXPECT_EQ(Bytes(G(5).Bytes()), std::vector<uint8_t>(8, 0xFF));

  // The fixed call points at this group, so emptying the decode ID has to clear it along with the
  // record. Blanks alone count as emptied here, unlike the blank in front of 12 above, which is
  // invalid data.
  m.General().SetFixedCall(4, 3);
  EnterDecodeId(m, 4, 3, Typed("   ", KEY_ESC));
  EXPECT_EQ(Bytes(G(3).Bytes()), std::vector<uint8_t>(8, 0xFF));
  EXPECT_EQ(m.generalBlock[0x1C], 0xFF);
  EXPECT_EQ(m.generalBlock[0x1D], 0xFF);
}

TEST_F(TrunkingEntry, OptionKeysStepOnlyGroupsInUse) {
  // A blank group has no options to step, and the return value says so.
  EXPECT_FALSE(StepTrunkingOption(m, 0, 3, true));
  EnterEncodeId(m, 0, Typed("1"));
  ASSERT_EQ(G(0).Power(), kPowerHi);
  StepTrunkingOption(m, 0, 3, false);  // Shift: up, Hi -> Low
  EXPECT_EQ(G(0).Power(), kPowerLow);
  StepTrunkingOption(m, 0, 3, true);  // Space: down, Low -> Hi
  // The second step down shows the order: Low wraps to Hi, and Hi goes on to Med.
  StepTrunkingOption(m, 0, 3, true);
  EXPECT_EQ(G(0).Power(), kPowerMed);
  // Taken after the power steps, so that the comparison covers just columns 4 to 8.
  const uint8_t before = G(0).Flags();
  for (int column = 4; column <= 8; ++column) StepTrunkingOption(m, 0, column, true);
  // Call bit 4, lockout 5, transpond 3, talkaround 2 toggled; option signalling 3 -> 2.
  EXPECT_EQ(G(0).Flags(), static_cast<uint8_t>((before ^ 0b0011'1100) & ~1));
}

TEST_F(TrunkingEntry, BlockIdRangesStayOrdered) {
  // The view is made once and read after each entry, so it has to show the model's current bytes.
  SystemBlockView sys = m.System(4);
  const BlockIdRange tel = BlockIdRange::Telephone;
  EXPECT_EQ(EnterBlockId(m, 4, tel, true, Typed("30")).beeps, 1) << "a stop needs a start";
  EXPECT_EQ(sys.BlockIdStop(tel), 0xFF);
  // The first start also creates a stop, at the upper limit of 250.
  EnterBlockId(m, 4, tel, false, Typed("20"));
  EXPECT_EQ(sys.BlockIdStart(tel), 20);
  EXPECT_EQ(sys.BlockIdStop(tel), 250);
  // 10 lies below the start of 20. The stop reads 250 afterwards, which was also its value before
  // the entry.
  EXPECT_EQ(EnterBlockId(m, 4, tel, true, Typed("10")).beeps, 1);
  EXPECT_EQ(sys.BlockIdStop(tel), 250);
  // A stop of 60 makes the next step visible: the start of 100 is accepted, and the stop below it
  // moves up to 250.
  EnterBlockId(m, 4, tel, true, Typed("60"));
  EXPECT_EQ(EnterBlockId(m, 4, tel, false, Typed("100")).beeps, 1) << "start above the stop";
  EXPECT_EQ(sys.BlockIdStart(tel), 100);
  EXPECT_EQ(sys.BlockIdStop(tel), 250);
  EXPECT_EQ(EnterBlockId(m, 4, tel, false, Typed(" 5")).message, EntryMessage::InvalidData);
  // Emptying the stop removes the start too, since a range exists with both ends or not at all.
  EnterBlockId(m, 4, tel, true, Typed(""));
  EXPECT_EQ(sys.BlockIdStart(tel), 0xFF);
  EXPECT_EQ(sys.BlockIdStop(tel), 0xFF);
  // A system block is 256 bytes long, so this is offset 0x07 of system 4, index 1031.
  EXPECT_EQ(m.systemBlocks[4 * 256 + 0x07], 0xFF) << "the other ranges untouched";
}

TEST_F(TrunkingEntry, FixedIdsAndTheirOptionBits) {
  SystemBlockView sys = m.System(4);
  EnterFixedId(m, 4, FixedIdSlot::First, Typed("77"));
  // The option bits can be switched because the first ID was just entered; the second slot is
  // blank and is refused below.
  ASSERT_TRUE(ToggleTrunkingSystemData(m, 4, 6, 0));
  ASSERT_TRUE(ToggleTrunkingSystemData(m, 4, 7, 0));
  EXPECT_EQ(m.systemBlocks[4 * 256 + 0x0B], 77);
  // Mask 0x11 is bits 0 and 4, one for each of the two toggles, and both now read 0.
  EXPECT_EQ(m.systemBlocks[4 * 256 + 0x02] & 0x11, 0x00);
  EXPECT_FALSE(ToggleTrunkingSystemData(m, 4, 6, 1)) << "2nd ID blank";
  // The field was not edited, yet blanks in it still remove the ID, and both option bits go back
  // to 1.
  EnterFixedId(m, 4, FixedIdSlot::First, Passed("   ", KEY_ENTER));
  EXPECT_EQ(sys.FixedId(FixedIdSlot::First), 0xFF);
  EXPECT_EQ(m.systemBlocks[4 * 256 + 0x02] & 0x11, 0x11);
}

struct ConventionalEntry : ::testing::Test {
  RadioModel m;
  void SetUp() override { Use(kVariantF1); }
  // A test may call this again to change the variant; system 7 is then set up and its table opened
  // anew.
  void Use(ModelVariant v) {
    m.SetVariant(v);
    m.InitSystem(7, kFormatConventional);
    m.OpenSystemTable(7);
  }
  ConventionalGroup G(int g) { return m.ConventionalEdit().Group(g); }
};

TEST_F(ConventionalEntry, ReceiveTextToChannelAndRaster) {
  struct Case {
    ModelVariant variant;
    const char* typed;
    uint16_t channel;
    bool step12k5;
    int beeps;
  };
  const Case cases[] = {
      {kVariantF1, "460.0125", 12801, true, 0}, {kVariantF1, "460.01", 16001, false, 0},
      {kVariantF1, "449", 12000, true, 2},      // lower edge 450.0 on both rasters
      {kVariantF1, "471.5", 13600, true, 2},    // upper edge 470.0
      {kVariantF1, "450.01", 15001, false, 0},  // 10 kHz next to the lower edge
      {kVariantF1, "469.99", 16999, false, 0},  // 10 kHz next to the upper edge
      {kVariantF4, "399", 8000, true, 2},       // 400.0
      {kVariantF4, "430.5", 10400, true, 2},    // 430.0
      {kVariantSp, "327.01", 2701, false, 0},   {kVariantSp, "551", 20000, true, 2},  // 550.0
  };
  for (const Case& c : cases) {
    Use(c.variant);
    EntryOutcome out = EnterReceive(m, 7, 0, Typed(c.typed));
    EXPECT_EQ(G(0).Receive(), (FrequencyCode{c.channel, c.step12k5})) << c.typed;
    EXPECT_EQ(out.beeps, c.beeps) << c.typed;
    const uint16_t flags = G(0).Flags();
    // Bit 15 of the flags repeats the raster, so it has to change together with the channel.
    EXPECT_EQ((flags >> 15) & 1, c.step12k5 ? 1 : 0) << c.typed;
    EXPECT_EQ((flags >> 3) & 1, 0) << "a new receive frequency clears bit 3";
    // The word starts at offset 0x18 with its low byte, so bit 15 is the top bit of the byte after
    // it. It stays set for both rasters.
    EXPECT_EQ(m.systemBlocks[7 * 256 + 0x18 + 1] & 0x80, 0x80) << "rx word bit 15 kept";
  }
}

TEST_F(ConventionalEntry, ASpaceInsideAFrequencyIsRefusedBlanksAfterItAreNot) {
  // A blank in front, a blank inside and blanks alone are all refused, and the group must stay
  // blank.
  for (const char* typed : {"460 5", " 460.5", "4 60", "46 0.5", "   "}) {
    EntryOutcome out = EnterReceive(m, 7, 2, Typed(typed));
    EXPECT_EQ(out.message, EntryMessage::InvalidData) << typed;
    EXPECT_TRUE(out.dropKey);
    EXPECT_TRUE(G(2).Blank()) << typed;
  }
  // Transmit needs a receive frequency. With one in place, the refusals below can come only from
  // the text.
  EnterReceive(m, 7, 2, Typed("460"));
  for (const char* typed : {"465 5", "46 5"}) {
    EXPECT_EQ(EnterTransmit(m, 2, Typed(typed)).message, EntryMessage::InvalidData) << typed;
    EXPECT_TRUE(G(2).TransmitBlank()) << typed;
  }
  EXPECT_EQ(EnterReceive(m, 7, 3, Typed("460.5 ")).message, EntryMessage::None);
  EXPECT_EQ(EnterTransmit(m, 3, Typed("465.5   ")).message, EntryMessage::None);
  EXPECT_EQ(ConventionalReceiveText(m, 7, 3), "460.50000");
  EXPECT_EQ(ConventionalTransmitText(m, 7, 3), "465.50000");
}

TEST_F(ConventionalEntry, TransmitTypedOrDerived) {
  // Without a receive frequency the transmit entry is turned away and nothing is stored.
  EXPECT_EQ(EnterTransmit(m, 1, Typed("465")).message, EntryMessage::FirstInputRx);
  EXPECT_TRUE(G(1).TransmitBlank());

  EnterReceive(m, 7, 1, Typed("460.0125"));
  AfterEnterInGroup(m, 1);
  // F6 sets transmit 5 MHz above receive, 460.0125 to 465.0125, and Shift-F6 below sets it 3 MHz
  // above, 463.0125.
  EnterTransmit(m, 1, Passed("         ", KEY_F6));
  EXPECT_EQ(ConventionalTransmitText(m, 7, 1), "465.01250");
  EXPECT_EQ(G(1).Flags() & 0x0C, 0x0C) << "bits 2 and 3";
  EnterTransmit(m, 1, Passed("465.01250", KEY_SHIFT_F6));
  EXPECT_EQ(ConventionalTransmitText(m, 7, 1), "463.01250");

  EnterReceive(m, 7, 1, Typed("468"));
  EXPECT_EQ(G(1).Flags() & 0x08, 0) << "rx entry clears bit 3, keeps tx";
  EXPECT_EQ(ConventionalTransmitText(m, 7, 1), "463.01250");
  // 468 + 5 = 473 lies above the band, so the result is held to 470 with 2 beeps.
  EXPECT_EQ(EnterTransmit(m, 1, Passed("463.01250", KEY_F6)).beeps, 2);
  EXPECT_EQ(ConventionalTransmitText(m, 7, 1), "470.00000");

  // A variable rather than a literal, because StoreToneEntry writes the completed text back into
  // it.
  std::string tone = "D023";
  StoreToneEntry(m, 1, ToneWhich::Encode, tone, true, KEY_ENTER);
  EnterTransmit(m, 1, Passed("", KEY_RIGHT));  // passing over an emptied field
  EXPECT_TRUE(G(1).TransmitBlank());
  EXPECT_EQ(G(1).EncodeWord(), 0xFFFF) << "a blank transmit takes the encode tone with it";
  EXPECT_EQ(G(1).Flags() & 0x08, 0);
}

TEST_F(ConventionalEntry, TonesNeedTheirFrequencies) {
  ToneCheck c = CheckToneEntry(m, 0, ToneWhich::Decode, Typed("67"));
  EXPECT_EQ(c.outcome.message, EntryMessage::FirstInputRx);
  EXPECT_FALSE(c.proceed);

  EnterReceive(m, 7, 0, Typed("460"));
  // Receive alone is enough for a decode tone; the encode tone waits for a transmit frequency,
  // whether typed or picked from the list.
  c = CheckToneEntry(m, 0, ToneWhich::Encode, Typed("67"));
  EXPECT_EQ(c.outcome.message, EntryMessage::FirstInputTx);
  c = CheckToneEntry(m, 0, ToneWhich::Encode, Passed("     ", KEY_F2));
  EXPECT_EQ(c.outcome.message, EntryMessage::FirstInputTx) << "no list without transmit";
  c = CheckToneEntry(m, 0, ToneWhich::Decode, Passed("     ", KEY_F2));
  EXPECT_TRUE(c.openList);

  // Decode D023 keeps bit 15 of the decode word, whatever it was.
  m.ConventionalEdit().Group(0).SetDecodeWord(0x7FFF);
  std::string text = "D023";
  EXPECT_EQ(StoreToneEntry(m, 0, ToneWhich::Decode, text, true, KEY_ENTER).message, EntryMessage::None);
  EXPECT_EQ(G(0).DecodeWord(), 0x6C81);
  EXPECT_EQ(text, "D023N");
  // 8 is not an octal digit, so this is no valid DCS code; the word stored before must remain.
  text = "D028N";
  EXPECT_EQ(StoreToneEntry(m, 0, ToneWhich::Decode, text, true, KEY_ENTER).message, EntryMessage::InvalidData);
  EXPECT_EQ(G(0).DecodeWord(), 0x6C81);
  text = "     ";  // a blank list entry: rejected, and not typed, so no message
  EXPECT_EQ(StoreToneEntry(m, 0, ToneWhich::Decode, text, false, KEY_ENTER).message, EntryMessage::None);
  text = "59.9";
  EXPECT_EQ(StoreToneEntry(m, 0, ToneWhich::Decode, text, true, KEY_ENTER).beeps, 2);
  // DecodeTone returns the value with bit 15 set although the stored word has it clear, as the
  // copied 0x4258 below shows.
  EXPECT_EQ(G(0).DecodeTone(), 0xC258);

  // Creates the transmit frequency without which the encode tone would be refused.
  EnterTransmit(m, 0, Passed("         ", KEY_F6));
  text = ConventionalEncodeText(m, 7, 0);
  StoreToneEntry(m, 0, ToneWhich::Encode, text, false, KEY_F6);
  EXPECT_EQ(G(0).EncodeWord(), 0x4258) << "F6 copies the decode word with its bit 15";
}

TEST_F(ConventionalEntry, GroupNamesAndGroupCopy) {
  EXPECT_EQ(EnterConventionalGroupName(m, 0, Typed("ABCD")).message, EntryMessage::FirstInputRx);
  EnterReceive(m, 7, 0, Typed("455"));
  // Esc still stores a typed name, whereas Esc after a typed trunking ID discards it.
  EnterConventionalGroupName(m, 0, Typed("ABCD", KEY_ESC));
  EXPECT_EQ(ConventionalNameFieldText(m, 0), "ABCD");
  CopyGroupRecord(m, 7, 0, 9);
  EXPECT_EQ(Bytes(m.ConventionalEdit().GroupBytes(9)), Bytes(m.ConventionalEdit().GroupBytes(0)));
  // The copy goes from group 0 to group 9 alone; the groups between them are not filled.
  EXPECT_TRUE(G(8).Blank());
}

TEST_F(ConventionalEntry, EmptiedReceiveClearsTheGroupAndItsFixedCall) {
  EnterReceive(m, 7, 4, Typed("455"));
  // Points the fixed call at the group, so that its removal can be seen after the receive field is
  // emptied.
  m.General().SetFixedCall(7, 4);
  EnterReceive(m, 7, 4, Typed("", KEY_ESC));
  EXPECT_EQ(Bytes(m.ConventionalEdit().GroupBytes(4)), std::vector<uint8_t>(14, 0xFF));
  EXPECT_EQ(m.generalBlock[0x1C], 0xFF);
}

struct RepeaterEntry : ::testing::Test {
  RadioModel m;
  void SetUp() override {
    // System 0, so offsets into systemBlocks need no block offset in these tests.
    m.InitSystem(0, kFormatTrunking);
    m.OpenSystemTable(0);
  }
  TrunkingRepeater R(int r) { return m.TrunkingEdit().Repeater(r); }
};

TEST_F(RepeaterEntry, ReceiveDerivesTheTransmitOfABlankRepeater) {
  // The transmit field is blank, so it is derived 5 MHz higher: 460.5 gives 465.5. For 467 the sum
  // of 472 is held to 470 with 2 beeps.
  EnterRepeaterFrequency(m, 2, FrequencyWhich::Receive, Typed("460.5"));
  EXPECT_EQ(RepeaterTransmitText(m, 0, 2), "465.50000");
  EXPECT_EQ(EnterRepeaterFrequency(m, 3, FrequencyWhich::Receive, Typed("467")).beeps, 2);
  EXPECT_EQ(RepeaterTransmitText(m, 0, 3), "470.00000");
  EnterRepeaterFrequency(m, 3, FrequencyWhich::Receive, Typed("451"));
  EXPECT_EQ(RepeaterTransmitText(m, 0, 3), "470.00000") << "an existing transmit stays";
  // The key replaces an existing transmit, unlike a new receive frequency: 451 + 3 = 454.
  EnterRepeaterFrequency(m, 3, FrequencyWhich::Receive, Passed("451.00000", KEY_SHIFT_F6));
  EXPECT_EQ(RepeaterTransmitText(m, 0, 3), "454.00000");
}

TEST_F(RepeaterEntry, EmptiedTransmitClearsTheRepeater) {
  EnterRepeaterFrequency(m, 5, FrequencyWhich::Receive, Typed("455"));
  // Tel is set first, so that the clearing below is seen to reach the flag as well as both
  // frequencies.
  ToggleRepeaterTel(m, 5);
  ASSERT_TRUE(R(5).Tel());
  EnterRepeaterFrequency(m, 5, FrequencyWhich::Transmit, Typed("", KEY_ESC));
  EXPECT_TRUE(R(5).Blank());
  EXPECT_TRUE(R(5).TransmitBlank());
  EXPECT_FALSE(R(5).Tel());
  EXPECT_EQ(EnterRepeaterFrequency(m, 6, FrequencyWhich::Transmit, Typed("465")).message, EntryMessage::FirstInputRx);
  EXPECT_TRUE(R(6).TransmitBlank());
  EXPECT_EQ(EnterRepeaterFrequency(m, 6, FrequencyWhich::Receive, Typed("46 5")).message, EntryMessage::InvalidData);
  EXPECT_TRUE(R(6).Blank());
  EXPECT_EQ(EnterRepeaterFrequency(m, 6, FrequencyWhich::Receive, Typed("460.5 ")).message, EntryMessage::None);
  EXPECT_EQ(RepeaterReceiveText(m, 0, 6), "460.50000") << "blanks after the number";
}

TEST_F(RepeaterEntry, AreaCodeAndHomeRepeater) {
  // 5 is held to 1 with 2 beeps, and the toggle then moves between 1 and 0.
  EXPECT_EQ(EnterAreaCode(m, 0, Typed("5")).beeps, 2);
  EXPECT_EQ(m.System(0).AreaCode(), 1);
  ToggleAreaCode(m, 0);
  EXPECT_EQ(m.System(0).AreaCode(), 0);
  EXPECT_EQ(EnterHomeRepeater(m, 0, Typed("25")).beeps, 2);
  EXPECT_EQ(m.System(0).HomeRepeater(), 20);
  // Stepping wraps at both ends of 1 to 20, while typed numbers are held: 25 becomes 20 and 0
  // becomes 1.
  StepHomeRepeater(m, 0, true);
  EXPECT_EQ(m.System(0).HomeRepeater(), 1);
  StepHomeRepeater(m, 0, false);
  EXPECT_EQ(m.System(0).HomeRepeater(), 20);
  EXPECT_EQ(EnterHomeRepeater(m, 0, Typed("0")).beeps, 2);
  EXPECT_EQ(m.System(0).HomeRepeater(), 1);
  EXPECT_EQ(m.systemBlocks[1] & 0xC0, 0xC0) << "TA busy and lockout bits untouched";
}

}  // namespace
}  // namespace rm

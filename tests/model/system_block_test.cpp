/*
 * Checks the layout of the 256-byte system block and of the group, repeater and test channel
 * records, down to single bits. Each test owns a plain byte array, wraps it in a view, writes
 * through the view's setters and then looks at the raw bytes, or sets bytes and reads them through
 * the getters. The views write straight into the array, so several short-lived views over one
 * array see the same data. Flag tables go to ExpectBitFields, while wider fields are checked by
 * hand against arrays prefilled with 0x00 or 0xFF to expose changes in neighbouring bits.
 */
#include "model/system_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/small_values.h"
#include "model/stored_text.h"
#include "model/tuning_block.h"
#include "tests/model/field_check.h"

namespace rm {
namespace {

using test::BitField;
using test::ExpectBitFields;

// The length is stated here and not taken from the span, so the array behind b must hold at least
// 256 bytes and must outlive the view. The three helpers below follow the same rule with 14, 8 and
// 6 bytes.
SystemBlockView Block(std::span<uint8_t> b) { return SystemBlockView(SystemBytes(b.data(), 256)); }
ConventionalGroup Conv(std::span<uint8_t> b) { return ConventionalGroup(std::span<uint8_t, 14>(b.data(), 14)); }
TrunkingGroup Tgroup(std::span<uint8_t> b) { return TrunkingGroup(std::span<uint8_t, 8>(b.data(), 8)); }
TrunkingRepeater Rep(std::span<uint8_t> b) { return TrunkingRepeater(std::span<uint8_t, 6>(b.data(), 6)); }

TEST(SystemBlock, InitGivesTheFormatsInitialContents) {
  struct Case {
    int format;
    uint8_t byte0;
    uint8_t byte1;
  };
  for (Case c :
       {Case{kFormatNotUsed, 0xFF, 0xFF}, Case{kFormatTrunking, 0x8E, 0xC1}, Case{kFormatConventional, 0xFA, 0xFF}}) {
    std::array<uint8_t, 256> b;
    // Bytes 2 to 254 start with values other than 0xFF, so one that Init skipped would fail the
    // loop below.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i);  // old data
    SystemBlockView v = Block(b);
    v.Init(c.format);
    EXPECT_EQ(b[0], c.byte0);
    EXPECT_EQ(b[1], c.byte1);
    for (size_t i = 2; i < b.size(); ++i) ASSERT_EQ(b[i], 0xFF) << "byte " << i;
    EXPECT_EQ(v.Format(), c.format);
    EXPECT_TRUE(v.NoActiveGroup());
  }
}

TEST(SystemBlock, NewTrunkingBlockReadsAsDescribed) {
  std::array<uint8_t, 256> b;
  SystemBlockView v = Block(b);
  // Init leaves 0x8E in byte 0 and 0xC1 in byte 1. In 0xC1, bits 7 and 6 are set, bit 5 is clear
  // and the low five bits hold 1, which gives no system lockout, TA busy lockout on, area 0 and
  // home repeater 1.
  v.Init(kFormatTrunking);
  EXPECT_FALSE(v.AutoTelSearch());
  EXPECT_EQ(v.ScanWeight(), 1);
  EXPECT_EQ(v.HomeRepeater(), 1);
  EXPECT_EQ(v.AreaCode(), 0);
  EXPECT_TRUE(v.TaBusyLockout());
  EXPECT_FALSE(v.SystemLockout());
  EXPECT_EQ(v.FixedId(FixedIdSlot::First), 0xFF);
  for (int g = 0; g < kGroupCount; ++g) {
    TrunkingGroup group = v.Trunk().Group(g);
    // Records filled with 0xFF must read as blank with their options off. The exception is power,
    // whose two set bits give 3, "Hi ".
    EXPECT_TRUE(group.Blank());
    EXPECT_STREQ(PowerText(group.Power()), "Hi ");
    EXPECT_FALSE(group.Call());
    EXPECT_FALSE(group.Talkaround());
  }
  for (int r = 0; r < kRepeaterCount; ++r) {
    EXPECT_TRUE(v.Trunk().Repeater(r).Blank());
    EXPECT_FALSE(v.Trunk().Repeater(r).Tel());
  }
}

TEST(SystemBlock, HeaderFlagsUseTheirOwnBitAndPolarity) {
  auto blk = [](std::span<uint8_t> b) { return Block(b); };
  using S = FixedIdSlot;
  // The boolean in each row is what the flag reads when its bit is 1. Bits 6 and 7 of byte 0x01
  // are both set in a new trunking block, yet TaBusyLockout then reads true and SystemLockout
  // reads false.
  std::vector<BitField> fields = {
      {"AutoTelSearch", 0x00, 3, false, [&](auto b) { return blk(b).AutoTelSearch(); },
       [&](auto b, bool v) { blk(b).SetAutoTelSearch(v); }},
      {"NoActiveGroup", 0x00, 1, true, [&](auto b) { return blk(b).NoActiveGroup(); },
       [&](auto b, bool v) { blk(b).SetNoActiveGroup(v); }},
      {"TaBusyLockout", 0x01, 6, true, [&](auto b) { return blk(b).TaBusyLockout(); },
       [&](auto b, bool v) { blk(b).SetTaBusyLockout(v); }},
      {"SystemLockout", 0x01, 7, false, [&](auto b) { return blk(b).SystemLockout(); },
       [&](auto b, bool v) { blk(b).SetSystemLockout(v); }},
      {"CallIndicator1st", 0x02, 0, false, [&](auto b) { return blk(b).FixedIdCallIndicator(S::First); },
       [&](auto b, bool v) { blk(b).SetFixedIdCallIndicator(S::First, v); }},
      {"CallIndicator2nd", 0x02, 1, false, [&](auto b) { return blk(b).FixedIdCallIndicator(S::Second); },
       [&](auto b, bool v) { blk(b).SetFixedIdCallIndicator(S::Second, v); }},
      {"OptSig1st", 0x02, 4, false, [&](auto b) { return blk(b).FixedIdOptionSignalling(S::First); },
       [&](auto b, bool v) { blk(b).SetFixedIdOptionSignalling(S::First, v); }},
      {"OptSig2nd", 0x02, 5, false, [&](auto b) { return blk(b).FixedIdOptionSignalling(S::Second); },
       [&](auto b, bool v) { blk(b).SetFixedIdOptionSignalling(S::Second, v); }},
  };
  ExpectBitFields(256, fields);
}

TEST(SystemBlock, MultiBitHeaderFieldsKeepTheirNeighbours) {
  std::array<uint8_t, 256> b;
  b.fill(0x00);
  SystemBlockView v = Block(b);
  // The weight is stored less one in bits 4 to 6, so 8 becomes 7 and 7 << 4 is 0x70.
  v.SetScanWeight(8);
  EXPECT_EQ(b[0], 0x70);
  EXPECT_EQ(v.ScanWeight(), 8);
  v.SetScanWeight(0);  // held to 1..8
  EXPECT_EQ(v.ScanWeight(), 1);
  b.fill(0xFF);
  // With the other bits set, 3 is stored as 2: 0x8F | 0x20 gives 0xAF, so bit 7 and the low four
  // bits survive.
  v.SetScanWeight(3);
  EXPECT_EQ(b[0], 0xAF);
  // The repeater number takes the low five bits: 0xE0 | 20 is 0xF4. Area code 0 then clears bit 5
  // alone, giving 0xD4.
  v.SetHomeRepeater(20);
  EXPECT_EQ(b[1], 0xF4);
  v.SetAreaCode(0);
  EXPECT_EQ(b[1], 0xD4);
  EXPECT_EQ(v.HomeRepeater(), 20);
  // Block IDs and fixed IDs sit at 0x05-0x0C.
  v.SetBlockIdStart(BlockIdRange::Telephone, 20);
  v.SetBlockIdStop(BlockIdRange::Telephone, 250);
  v.SetBlockIdStart(BlockIdRange::Decode, 3);
  v.SetFixedId(FixedIdSlot::Second, 9);
  EXPECT_EQ(b[0x05], 20);
  EXPECT_EQ(b[0x06], 250);
  EXPECT_EQ(b[0x09], 3);
  EXPECT_EQ(b[0x0C], 9);
  v.ClearBlockIds(BlockIdRange::Telephone);
  EXPECT_EQ(b[0x05], 0xFF);
  EXPECT_EQ(b[0x06], 0xFF);
  // Clearing the options sets bits, because these flags read false when their bit is 1. For the
  // second slot they are bits 1 and 5, 0x02 | 0x20 = 0x22, and the first slot's bits 0 and 4 stay
  // 0.
  b[0x02] = 0x00;
  v.ClearFixedIdOptions(FixedIdSlot::Second);
  EXPECT_EQ(b[0x02], 0x22);
}

TEST(SystemBlock, TableRecordsSitAtTheirOffsets) {
  std::array<uint8_t, 256> b;
  b.fill(0xFF);
  SystemBlockView v = Block(b);
  // Trunking groups are 8 bytes each from 0x90, so group 3 starts 24 bytes in and group 9 at 0xD8.
  // The decode ID is byte 0 and the encode ID byte 1.
  v.Trunk().Group(3).SetDecodeId(7);
  EXPECT_EQ(b[0x90 + 24], 7);
  v.Trunk().Group(9).SetEncodeId(8);
  EXPECT_EQ(b[0xD8 + 1], 8);
  // Repeaters are 6 bytes each from 0x18, so 19 * 6 = 114. Words are stored low byte first, hence
  // 0x34.
  v.Trunk().Repeater(19).SetReceive({0x1234, true});
  EXPECT_EQ(b[0x18 + 114], 0x34);
  // Conventional groups start at 0x18 too, 14 bytes each, and so overlay the trunking tables: one
  // block holds one kind or the other. The encode word is at byte 6 of its group.
  v.Conventional().Group(9).SetEncodeWord(0xC29E);
  EXPECT_EQ(b[0x18 + 126 + 6], 0x9E);
  StoreName(v.Name(), "NET");
  EXPECT_EQ(b[0x10], 'N');
  EXPECT_EQ(v.NameText(), "NET     ");
}

TEST(ConventionalGroupRecord, FlagsUseTheirOwnBits) {
  std::vector<BitField> fields = {
      {"ChannelsDiffer", 8, 2, true, [](auto b) { return Conv(b).ChannelsDiffer(); },
       [](auto b, bool v) { Conv(b).SetChannelsDiffer(v); }},
      {"TransmitEntered", 8, 3, true, [](auto b) { return Conv(b).TransmitEntered(); },
       [](auto b, bool v) { Conv(b).SetTransmitEntered(v); }},
      {"Call", 8, 4, false, [](auto b) { return Conv(b).Call(); }, [](auto b, bool v) { Conv(b).SetCall(v); }},
      {"BusyLockout", 9, 5, false, [](auto b) { return Conv(b).BusyLockout(); },
       [](auto b, bool v) { Conv(b).SetBusyLockout(v); }},
  };
  ExpectBitFields(14, fields);

  std::array<uint8_t, 14> g;
  g.fill(0x00);
  Conv(g).SetPower(kPowerHi);
  Conv(g).SetOptionSignalling(kOptionSignallingNo);
  // Power 3 fills bits 6 and 7 (0xC0) and option signalling 3 fills bits 0 and 1 (0x03).
  EXPECT_EQ(g[8], 0xC3);
  EXPECT_EQ(Conv(g).Power(), kPowerHi);
  EXPECT_EQ(Conv(g).OptionSignalling(), 3);
  g.fill(0xFF);
  Conv(g).SetPower(kPowerLow);
  // Low power is 1, so only bit 7 is cleared and byte 9 is not touched.
  EXPECT_EQ(g[8], 0x7F);
  EXPECT_EQ(g[9], 0xFF);
}

TEST(ConventionalGroupRecord, FrequenciesToneWordsAndClear) {
  std::array<uint8_t, 14> g;
  g.fill(0xFF);
  ConventionalGroup c = Conv(g);
  EXPECT_TRUE(c.Blank());
  c.SetReceive({12801, true});
  c.SetTransmit({16001, false});
  EXPECT_FALSE(c.Blank());
  EXPECT_EQ(g[1], 0xB2);         // bit 15 kept (0x3201 | 0x8000)
  EXPECT_EQ(g[9] & 0xC0, 0x80);  // rx 12.5 kHz, tx 10 kHz
  // The flag is worked out from the two stored channels: 12801 against 16001 gives true, equal
  // channels give false. Call it after changing either channel.
  c.UpdateChannelsDiffer();
  EXPECT_TRUE(c.ChannelsDiffer());
  c.SetTransmit({12801, true});
  c.UpdateChannelsDiffer();
  EXPECT_FALSE(c.ChannelsDiffer());
  // Unlike SetReceive, which keeps bit 15, SetDecodeWord stores the word as given. DecodeTone
  // returns it with bit 15 set, 0x429E | 0x8000 = 0xC29E, while DecodeWord returns the raw value.
  c.SetDecodeWord(0x429E);
  EXPECT_EQ(c.DecodeTone(), 0xC29E);
  EXPECT_EQ(c.DecodeWord(), 0x429E);
  c.Clear();
  for (uint8_t byte : g) EXPECT_EQ(byte, 0xFF);
}

TEST(TrunkingGroupRecord, FlagsUseTheirOwnBits) {
  std::vector<BitField> fields = {
      {"Talkaround", 2, 2, false, [](auto b) { return Tgroup(b).Talkaround(); },
       [](auto b, bool v) { Tgroup(b).SetTalkaround(v); }},
      {"Transpond", 2, 3, false, [](auto b) { return Tgroup(b).Transpond(); },
       [](auto b, bool v) { Tgroup(b).SetTranspond(v); }},
      {"Call", 2, 4, false, [](auto b) { return Tgroup(b).Call(); }, [](auto b, bool v) { Tgroup(b).SetCall(v); }},
      {"GroupLockout", 2, 5, false, [](auto b) { return Tgroup(b).GroupLockout(); },
       [](auto b, bool v) { Tgroup(b).SetGroupLockout(v); }},
  };
  ExpectBitFields(8, fields);
  std::array<uint8_t, 8> g;
  g.fill(0xFF);
  Tgroup(g).SetPower(kPowerMed);
  Tgroup(g).SetOptionSignalling(kOptionSignallingYes);
  // Power 2 leaves bit 6 clear and option signalling 2 leaves bit 0 clear; the other bits stay 1,
  // giving 0xBE.
  EXPECT_EQ(g[2], 0xBE);
  // An encode ID alone does not make a group active.
  g.fill(0xFF);
  Tgroup(g).SetEncodeId(12);
  EXPECT_TRUE(Tgroup(g).Blank());
  // The decode ID decides whether a group is blank.
  Tgroup(g).SetDecodeId(12);
  EXPECT_FALSE(Tgroup(g).Blank());
  Tgroup(g).Clear();
  for (uint8_t byte : g) EXPECT_EQ(byte, 0xFF);
}

TEST(TrunkingRepeaterRecord, TelBitAndClear) {
  std::vector<BitField> fields = {
      {"Tel", 1, 7, false, [](auto b) { return Rep(b).Tel(); }, [](auto b, bool v) { Rep(b).SetTel(v); }},
  };
  ExpectBitFields(6, fields);
  std::array<uint8_t, 6> r = {0x01, 0x32, 0x00, 0x32, 0x00, 0x00};  // TEL yes, 10 kHz flags
  EXPECT_TRUE(Rep(r).Tel());
  Rep(r).Clear();
  // Byte 1 becomes 0xFF, so its bit 7 is set and Tel reads false. Byte 3 ends as 0x7F, with bit 7
  // clear, and the record still counts as blank.
  EXPECT_EQ(r, (std::array<uint8_t, 6>{0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}));
  EXPECT_TRUE(Rep(r).Blank());
  EXPECT_FALSE(Rep(r).Tel());
}

TEST(TestChannelRecord, ClearWritesBothWords) {
  std::array<uint8_t, 256> tuning;
  tuning.fill(0x00);
  // Channel 6 starts at 0x80 + 6 * 6. Its two words take bytes 36 to 39, and the flags follow at
  // 40.
  TestChannel c(TestChannelBytes(TuningBytes(tuning), 6));
  c.Clear();
  EXPECT_EQ(tuning[0x80 + 36], 0xFF);
  EXPECT_EQ(tuning[0x80 + 39], 0xFF);
  EXPECT_EQ(tuning[0x80 + 40], 0x00);  // flags word untouched
  EXPECT_TRUE(c.Blank());
}

}  // namespace
}  // namespace rm

/*
 * Checks the whole model: the radio image, the blocks cut from it, the two table edit buffers, and
 * the values derived from them. Data moves between image and blocks only when ImageToBlocks or
 * BlocksToImage is called, so tests that compare the image call BlocksToImage first. A system's
 * table is edited in a buffer between OpenSystemTable and CloseSystemTable; closing writes it back
 * and refreshes the active entry and the first system. Many tests write raw bytes to set up a
 * state, and then call the matching refresh method before checking the result.
 */
#include "model/radio_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rm {
namespace {

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The counterpart of Word: low byte first, so the tests can plant words without the model's own
// encoders.
void SetWord(uint8_t* p, uint16_t w) {
  p[0] = static_cast<uint8_t>(w);
  p[1] = static_cast<uint8_t>(w >> 8);
}

// The image New must produce, written out independently of the model's own tables.
RadioImage ExpectedNewImage(ModelVariant v) {
  RadioImage img;
  img.fill(0xFF);
  // Offsets count from the start of the image. Whatever isn't listed here or set below must stay
  // 0xFF.
  const std::vector<std::pair<size_t, uint8_t>> bytes = {
      {0x1102, 0x1E}, {0x1116, 0x1B}, {0x1117, 0x1B}, {0x1118, 0x00}, {0x1119, 0x00}, {0x111A, 0x64}, {0x1188, 0x14},
      {0x1189, 0x0E}, {0x118A, 0x99}, {0x118B, 0x11}, {0x118C, 0x00}, {0x118D, 0x04}, {0x118E, 0x00}, {0x118F, 0x05},
      {0x1190, 0xC0}, {0x1191, 0x5D}, {0x1192, 0x30}, {0x1193, 0x75}, {0x1195, 0x0C}, {0x1196, 0x04}, {0x1197, 0x03},
      {0x1198, 0x03}, {0x1199, 0x01}, {0x119A, 0x03}, {0x119B, 0x0A}, {0x11A0, 0xE2}, {0x11A2, 0x0F}, {0x11A3, 0x0F},
      {0x11A4, 0x0A}, {0x11A5, 0x09}, {0x11A6, 0x03}, {0x11A7, 0x0E}, {0x11A8, 0x00}};
  for (auto [at, value] : bytes) img[at] = value;
  const char band[] = {'1', '2', '3', '4', 'S'};
  // Sp shares index 0 with F1, so only the band character tells the two apart.
  const uint8_t index[] = {0, 1, 2, 3, 0};
  // Four bytes only: a terminator would land on the band character's place.
  std::memcpy(img.data() + 0x1180, "R640", 4);
  img[0x1184] = static_cast<uint8_t>(band[v]);
  img[0x1185] = 0x00;
  img[0x1186] = index[v];
  // Test channels 1-6: rx/tx codes per band (Sp uses F1's); bit 15 stays 1 from the fill.
  const uint16_t codes[4][6][2] = {
      {{0x3208, 0x3200}, {0x2EE8, 0x2EE0}, {0x351E, 0x351F}, {0x3200, 0x3200}, {0x3210, 0x3210}, {0x3220, 0x3220}},
      {{0x3848, 0x3840}, {0x3528, 0x3520}, {0x3B5E, 0x3B5F}, {0x3840, 0x3840}, {0x3850, 0x3850}, {0x3860, 0x3860}},
      {{0x3E88, 0x3E80}, {0x3B68, 0x3B60}, {0x423E, 0x423F}, {0x3E80, 0x3E80}, {0x3E90, 0x3E90}, {0x3EA0, 0x3EA0}},
      {{0x24E8, 0x24E0}, {0x2128, 0x2120}, {0x289E, 0x289F}, {0x24E0, 0x24E0}, {0x24F0, 0x24F0}, {0x2500, 0x2500}}};
  int row = v == kVariantSp ? 0 : v;
  for (int c = 0; c < 6; ++c) {
    // Records are six bytes long, with receive at +0 and transmit at +2. The flag word at +4 keeps
    // its 0xFF fill, which means 12.5 kHz steps on both sides. Under F1 the first word is 0x8000 |
    // 0x3208 = 0xB208.
    SetWord(img.data() + 0x1080 + 6 * c, static_cast<uint16_t>(0x8000 | codes[row][c][0]));
    SetWord(img.data() + 0x1082 + 6 * c, static_cast<uint16_t>(0x8000 | codes[row][c][1]));
  }
  return img;
}

TEST(RadioModel, NewUnderEveryVariantWritesExactlyTheDefaults) {
  for (int v = 0; v < kVariantCount; ++v) {
    RadioModel m;
    m.SetVariant(v);
    // The argument true asks for the complete defaults under Sp as well; with false, choosing Sp
    // keeps the data.
    m.NewModel(true);
    // New works on the blocks, so they have to be copied out before the image is compared.
    m.BlocksToImage();
    RadioImage want = ExpectedNewImage(v);
    // Comparing byte by byte lets a failure name the exact image offset.
    for (size_t i = 0; i < kImageSize; ++i)
      ASSERT_EQ(m.image[i], want[i]) << "variant " << v << " image offset 0x" << std::hex << i;
    EXPECT_EQ(m.DataFileName(), "RM640.420");
    EXPECT_EQ(m.SourceFileName(), "RM640.42S");
    EXPECT_FALSE(m.FixedCallKeyFlag);
    EXPECT_FALSE(m.AlpKeyFlag);
  }
}

TEST(RadioModel, StartsAsNewF1AndDefaultTestChannelsReadAsTheirFrequencies) {
  RadioModel m;
  EXPECT_EQ(m.Variant(), kVariantF1);
  // The default code 0x3208 is 12808 steps of 12.5 kHz: 300 + 160.1 = 460.1 MHz.
  EXPECT_EQ(m.FormatFrequency(RecordKind::TestChannel, 0, FrequencyWhich::Receive), "460.10000");
  EXPECT_EQ(m.FormatFrequency(RecordKind::TestChannel, 2, FrequencyWhich::Transmit), "469.98750");
  // New fills only test channels 0 to 5; the rest stay blank.
  EXPECT_EQ(m.FormatFrequency(RecordKind::TestChannel, 6, FrequencyWhich::Receive), "         ");
  EXPECT_EQ(m.General().FirstSystem(), 0xFF);
  for (int s = 0; s < kSystemCount; ++s) EXPECT_EQ(m.SystemFormat(s), kFormatNotUsed);
}

TEST(RadioModel, NewClearsTheMergeSource) {
  RadioModel m;
  // Everything belonging to the merge source is made dirty first, so that values left over from
  // construction can't pass for a reset.
  m.MergeSource[17] = 0x00;
  m.sourceIdentity[4] = '1';
  m.dataAssignments[3] = 5;
  m.sourceAssignments[19] = 16;
  m.SetSourceFileName("LIB.42S");
  m.NewModel(true);
  for (uint8_t b : m.MergeSource) ASSERT_EQ(b, 0xFF);
  EXPECT_EQ(m.SourceBandChar(), 0);
  EXPECT_EQ(m.dataAssignments[3], 0);
  EXPECT_EQ(m.sourceAssignments[19], 0);
  EXPECT_EQ(m.SourceFileName(), "RM640.42S");
}

// A model full of data that New would reset.
void FillWithData(RadioModel& m) {
  m.InitSystem(4, kFormatConventional);
  m.System(4).Bytes()[0x20] = 0x12;
  m.tuningBlock[0x10] = 0x42;
  m.dtmfBlock[0x03] = 2;
  m.generalBlock[0x22] = kKeyFixedCall;
  m.generalBlock[0x50] = 'M';
  m.SetDataFileName("MINE.420");
  m.SetSourceFileName("MINE.42S");
  m.MergeSource[0] = 0x00;
  m.sourceIdentity[4] = 'S';
  // The key byte was written directly, so the flag derived from it has to be refreshed by hand.
  m.RefreshKeyFlags();
}

TEST(RadioModel, ChoosingSpOnlyRelabelsTheData) {
  RadioModel m;
  FillWithData(m);
  // A full copy of the model serves as the reference for what must survive.
  RadioModel before = m;
  m.SetVariant(kVariantSp);
  m.NewModel(false);
  EXPECT_EQ(m.systemBlocks, before.systemBlocks);
  EXPECT_EQ(m.tuningBlock, before.tuningBlock);
  EXPECT_EQ(m.dtmfBlock, before.dtmfBlock);
  // The first seven bytes hold the identity, which the new variant may rewrite; the rest of the
  // block must be the same.
  for (size_t i = 7; i < kGeneralBlockSize; ++i) EXPECT_EQ(m.generalBlock[i], before.generalBlock[i]) << i;
  EXPECT_EQ(m.generalBlock[0x04], 'S');
  EXPECT_EQ(m.generalBlock[0x06], 0);
  EXPECT_EQ(m.DataFileName(), "MINE.420");
  EXPECT_EQ(m.SourceFileName(), "MINE.42S");
  EXPECT_EQ(m.MergeSource, before.MergeSource);
  EXPECT_TRUE(m.FixedCallKeyFlag);

  // Leaving Sp for a band runs the full New.
  m.SetVariant(kVariantF2);
  // The argument is false again, yet a band variant still resets everything: data, file names and
  // key flags.
  m.NewModel(false);
  m.BlocksToImage();
  EXPECT_EQ(m.image, ExpectedNewImage(kVariantF2));
  EXPECT_EQ(m.DataFileName(), "RM640.420");
  EXPECT_FALSE(m.FixedCallKeyFlag);
}

TEST(RadioModel, ImageAndBlocksCopyTheirRanges) {
  RadioModel m;
  // The factor 7 runs through all byte values within each 256-byte page, and the page number
  // shifts the pattern from page to page. A block copied from the wrong offset or page would
  // therefore not match.
  for (size_t i = 0; i < kImageSize; ++i) m.image[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  RadioImage original = m.image;
  m.ImageToBlocks();
  EXPECT_EQ(m.systemBlocks[0x0FFF], original[0x0FFF]);
  EXPECT_EQ(m.tuningBlock[0], original[0x1000]);
  EXPECT_EQ(m.tuningBlock[255], original[0x10FF]);
  EXPECT_EQ(m.dtmfBlock[0], original[0x1100]);
  EXPECT_EQ(m.dtmfBlock[127], original[0x117F]);
  EXPECT_EQ(m.generalBlock[0], original[0x1180]);
  EXPECT_EQ(m.generalBlock[127], original[0x11FF]);
  // Wiping the image proves that the blocks together cover every byte of it.
  m.image.fill(0);
  m.BlocksToImage();
  EXPECT_EQ(m.image, original);
}

TEST(RadioModel, VariantFollowsKnownBandCharactersOnly) {
  RadioModel m;
  struct Case {
    uint8_t c;
    ModelVariant after;
  };
  // The cases build on each other: an unknown character must leave the variant of the previous
  // case, so 'X' and 0 still give F3, and a lower-case 's' still gives F4.
  const Case cases[] = {{'3', kVariantF3}, {'X', kVariantF3}, {0, kVariantF3},   {'S', kVariantSp},
                        {'1', kVariantF1}, {'4', kVariantF4}, {'s', kVariantF4}, {'2', kVariantF2}};
  for (const Case& c : cases) {
    m.VariantFromBand(c.c);
    EXPECT_EQ(m.Variant(), c.after) << int(c.c);
  }
  // A number outside the variants is ignored, and the last one stays.
  m.SetVariant(9);
  EXPECT_EQ(m.Variant(), kVariantF2);
}

TEST(RadioModel, KeyFlagsComeFromAnyOfTheSixKeys) {
  for (int key = 0; key < kSwitchKeyCount; ++key) {
    for (uint8_t code : {kKeyFixedCall, kKeyAlpSysGrp, kKeyNone}) {
      RadioModel m;
      // The six key functions occupy bytes 0x22 to 0x27.
      m.generalBlock[0x22 + key] = code;
      m.RefreshKeyFlags();
      EXPECT_EQ(m.FixedCallKeyFlag, code == kKeyFixedCall) << key;
      EXPECT_EQ(m.AlpKeyFlag, code == kKeyAlpSysGrp) << key;
    }
  }
  RadioModel m;
  m.generalBlock[0x27] = kKeySystemScan;
  m.generalBlock[0x23] = kKeyAlpSysGrp;
  // One call refreshes both kinds of derived values: the marker bytes in the block, here from the
  // sixth key, and the key flags kept in the model.
  m.UpdateKeyDerived();
  EXPECT_EQ(m.generalBlock[0x29], 0x00);
  EXPECT_EQ(m.generalBlock[0x2A], 0xFF);
  EXPECT_TRUE(m.AlpKeyFlag);
}

TEST(RadioModel, SystemFormatNameAndLockout) {
  RadioModel m;
  std::array<uint8_t, 8> name;
  name.fill(0x11);
  // A result of 1 means there is no name to give, and the caller's buffer must not be touched.
  EXPECT_EQ(m.GetSystemName(0, name), 1);
  EXPECT_EQ(name[0], 0x11);  // untouched for a Not Used system

  m.InitSystem(0, kFormatTrunking);
  EXPECT_EQ(m.SystemFormat(0), kFormatTrunking);
  EXPECT_EQ(m.SetSystemName(0, "NET1"), 0);
  char text[9] = {};
  EXPECT_EQ(m.GetSystemName(0, text), 0);
  // The stored name is filled up with zero bytes. Giving the length explicitly makes the
  // comparison include them, where a plain C string would stop after NET1.
  EXPECT_EQ(std::string(text, 8), std::string("NET1\0\0\0\0", 8));
  // A name beginning with 0xFF is refused and the old one stays. The literal is split because A, B
  // and C are hex digits and would otherwise be read as part of the escape.
  EXPECT_EQ(m.SetSystemName(0,
                            "\xFF"
                            "ABC"),
            1);
  EXPECT_EQ(m.System(0).NameText(), "NET1    ");

  m.System(0).Bytes()[0] = 0xFA;  // conventional
  EXPECT_EQ(m.SystemFormat(0), kFormatConventional);

  // Lockout applies only with 0x29 = 0x00 and 0x2A = 0xFF.
  EXPECT_EQ(m.SystemLockout(0), 2);
  m.generalBlock[0x29] = 0x00;
  EXPECT_EQ(m.SystemLockout(0), 1);
  m.System(0).SetSystemLockout(true);
  EXPECT_EQ(m.SystemLockout(0), 0);
  m.generalBlock[0x2A] = 0x00;
  EXPECT_EQ(m.SystemLockout(0), 2);
}

TEST(RadioModel, InitSystemWritesTheBlockAndDropsStalePointers) {
  RadioModel m;
  m.InitSystem(2, kFormatConventional);
  m.OpenSystemTable(2);
  m.ConventionalEdit().Group(0).SetReceive({12800, true});
  // Closing makes system 2 the first active system, which gives InitSystem below a pointer to
  // drop.
  m.CloseSystemTable(2);
  m.General().SetFixedCall(2, 0);
  ASSERT_EQ(m.General().FirstSystem(), 2);

  m.InitSystem(2, kFormatTrunking);
  m.BlocksToImage();
  // Each system has 0x100 bytes, so system 2 starts at 0x200. Only the two header bytes are set,
  // and nothing of the old conventional table may remain.
  EXPECT_EQ(m.image[0x200], 0x8E);
  EXPECT_EQ(m.image[0x201], 0xC1);
  for (size_t i = 0x202; i < 0x300; ++i) ASSERT_EQ(m.image[i], 0xFF) << i;
  // The fresh system has no groups, so neither the first system nor the fixed call may still point
  // to it.
  EXPECT_EQ(m.General().FirstSystem(), 0xFF);
  EXPECT_EQ(m.General().FixedCallSystem(), 0xFF);
  EXPECT_EQ(m.General().FixedCallGroup(), 0xFF);

  // A fixed call in another system is left alone.
  m.General().SetFixedCall(5, 1);
  m.InitSystem(2, kFormatNotUsed);
  EXPECT_TRUE(m.General().IsFixedCall(5, 1));
}

TEST(RadioModel, TablesOpenIntoTheBufferOfTheirFormatAndCloseBack) {
  RadioModel m;
  m.InitSystem(1, kFormatTrunking);
  m.InitSystem(3, kFormatConventional);
  m.System(1).Table()[0] = 0x11;
  m.System(3).Table()[0] = 0x33;
  m.OpenSystemTable(1);
  // There is one buffer for each format, so a trunking and a conventional system can be open
  // together.
  m.OpenSystemTable(3);
  EXPECT_EQ(m.trunkingTable[0], 0x11);
  EXPECT_EQ(m.conventionalTable[0], 0x33);
  // Edits stay in the buffer until the table is closed.
  m.TrunkingEdit().Group(2).SetDecodeId(9);
  // In the block the trunking groups start at 0x90 with eight bytes each, so the decode ID of
  // group 2 is at 0x90 + 16.
  EXPECT_EQ(m.System(1).Bytes()[0x90 + 16], 0xFF);
  // Only system 1 is written back; system 3 must not be disturbed.
  m.CloseSystemTable(1);
  EXPECT_EQ(m.System(1).Bytes()[0x90 + 16], 9);
  EXPECT_EQ(m.System(3).Bytes()[0x18], 0x33);
}

TEST(RadioModel, TheTableShownIsTheOpenBufferElseTheBlock) {
  RadioModel m;
  m.InitSystem(1, kFormatTrunking);
  m.InitSystem(2, kFormatTrunking);
  m.InitSystem(3, kFormatConventional);
  m.OpenSystemTable(1);
  m.OpenSystemTable(3);
  m.TrunkingEdit().Group(0).SetDecodeId(7);
  m.ConventionalEdit().Group(0).SetReceive(FrequencyCode{0x0123, false});
  EXPECT_EQ(m.TrunkingTableOf(1).Group(0).DecodeId(), 7) << "open: the edit buffer";
  EXPECT_TRUE(m.TrunkingTableOf(2).Group(0).Blank()) << "not open: its own block";
  EXPECT_EQ(m.ConventionalTableOf(3).Group(0).Receive().channel, 0x0123);
  // Another system of the same format takes the buffer over.
  m.OpenSystemTable(2);
  EXPECT_TRUE(m.TrunkingTableOf(1).Group(0).Blank()) << "1 was never closed: its block is as it was";
  m.TrunkingEdit().Group(0).SetDecodeId(9);
  m.CloseSystemTable(2);
  // Overwriting the buffer after closing shows that the value below comes from the block.
  m.trunkingTable.fill(0);  // a closed buffer is no longer read
  EXPECT_EQ(m.TrunkingTableOf(2).Group(0).DecodeId(), 9);
  m.CloseSystemTable(3);
  m.conventionalTable.fill(0);
  EXPECT_EQ(m.ConventionalTableOf(3).Group(0).Receive().channel, 0x0123);
}

TEST(RadioModel, EntryEmptyLooksAtTheEditBuffer) {
  RadioModel m;
  m.InitSystem(0, kFormatConventional);
  m.InitSystem(1, kFormatTrunking);
  m.OpenSystemTable(0);
  m.OpenSystemTable(1);
  // Conventional records are 14 bytes long and begin with the receive word.
  SetWord(m.conventionalTable.data() + 14 * 4, 0x7FFF);  // bit 15 clear, still blank
  SetWord(m.conventionalTable.data() + 14 * 5, 0x3200);
  // In the buffer the trunking groups come after twenty repeater records of six bytes, 20 * 6 =
  // 0x78, and take eight bytes each.
  m.trunkingTable[0x78 + 8 * 6] = 12;
  for (int k = 0; k < kGroupCount; ++k) {
    EXPECT_EQ(m.EntryEmpty(0, k), k != 5) << k;
    EXPECT_EQ(m.EntryEmpty(1, k), k != 6) << k;
  }
  // The system is still open, so its block must not show the entry yet.
  EXPECT_TRUE(m.System(0).Conventional().Group(5).Blank()) << "block itself not changed";
}

// UpdateActiveEntries through CloseSystemTable, the way the editors reach it.
TEST(RadioModel, ActiveEntriesAndFirstSystem) {
  struct Case {
    const char* name;
    int format;
    int home;             // trunking: home repeater number stored in byte 0x01
    int repeaterWithRx;   // trunking: repeater record given a receive frequency, or -1
    int usedEntry;        // entry given data, or -1
    uint8_t firstActive;  // expected byte 0x04
  };
  // Home repeaters count from 1 and records from 0, so home 3 needs a receive frequency in record
  // 2. If the home repeater is blank or outside 1 to 20, no group counts as active, even when one
  // has data.
  const Case cases[] = {
      {"conventional, entry 7 only", kFormatConventional, 0, -1, 7, 7},
      {"conventional, all blank", kFormatConventional, 0, -1, -1, 0xFF},
      {"trunking, home present, group 5", kFormatTrunking, 3, 2, 5, 5},
      {"trunking, home repeater blank", kFormatTrunking, 3, 1, 0, 0xFF},
      {"trunking, home 20 present, group 0", kFormatTrunking, 20, 19, 0, 0},
      {"trunking, home 0", kFormatTrunking, 0, 0, 0, 0xFF},
      {"trunking, home 21", kFormatTrunking, 21, 19, 0, 0xFF},
      {"trunking, home 31", kFormatTrunking, 31, 19, 0, 0xFF},
      {"trunking, home present, no group", kFormatTrunking, 1, 0, -1, 0xFF},
  };
  for (const Case& c : cases) {
    RadioModel m;
    const int s = 6;
    m.InitSystem(s, c.format);
    // The home number is kept in the block header, not in the table, so it isn't set through the
    // edit buffer.
    if (c.format == kFormatTrunking) m.System(s).SetHomeRepeater(c.home);
    m.OpenSystemTable(s);
    if (c.format == kFormatConventional) {
      // Other bytes of blank groups hold data; only the receive word decides.
      for (int g = 0; g < kGroupCount; ++g) m.ConventionalEdit().Group(g).SetEncodeWord(0xC29E);
      if (c.usedEntry >= 0) m.ConventionalEdit().Group(c.usedEntry).SetReceive({12800, true});
    } else {
      if (c.repeaterWithRx >= 0) m.TrunkingEdit().Repeater(c.repeaterWithRx).SetReceive({12800, true});
      // Every group gets an encode ID to show that it doesn't make a group active; only the decode
      // ID does.
      for (int g = 0; g < kGroupCount; ++g) m.TrunkingEdit().Group(g).SetEncodeId(5);
      if (c.usedEntry >= 0) m.TrunkingEdit().Group(c.usedEntry).SetDecodeId(5);
    }
    m.CloseSystemTable(s);
    bool active = c.firstActive != 0xFF;
    EXPECT_EQ(m.System(s).Bytes()[0x04], c.firstActive) << c.name;
    EXPECT_EQ(m.System(s).NoActiveGroup(), !active) << c.name;
    // System 6 is the only one in use, so the first system is either 6 or unset.
    EXPECT_EQ(m.General().FirstSystem(), active ? s : 0xFF) << c.name;
  }
}

TEST(RadioModel, FirstSystemIsTheLowestActiveOne) {
  RadioModel m;
  // The order is mixed on purpose: neither the first nor the last system closed is the lowest.
  for (int s : {9, 4, 12}) {
    m.InitSystem(s, kFormatConventional);
    m.OpenSystemTable(s);
    m.ConventionalEdit().Group(0).SetReceive({12800, true});
    m.CloseSystemTable(s);
  }
  EXPECT_EQ(m.General().FirstSystem(), 4);
  m.InitSystem(2, kFormatConventional);  // in use but without groups
  // InitSystem alone gives system 2 a format but no active group, so it must be passed over
  // although its number is lower.
  m.UpdateFirstSystem();
  EXPECT_EQ(m.General().FirstSystem(), 4);
  // Odd data: a Not Used block whose bit 1 is clear does not count.
  m.System(0).Bytes()[0] = 0xFD;
  m.UpdateFirstSystem();
  EXPECT_EQ(m.General().FirstSystem(), 4);
}

TEST(RadioModel, EncodingsReachTheRightBuffers) {
  RadioModel m;
  m.InitSystem(0, kFormatConventional);
  m.OpenSystemTable(0);
  EXPECT_EQ(m.StoreFrequency(RecordKind::ConventionalGroup, 9, FrequencyWhich::Receive, "460.0125"), kFrequencyStored);
  // Record 9 of 14 bytes starts at 9 * 14 = 126.
  EXPECT_EQ(Word(m.conventionalTable.data() + 126) & 0x7FFF, 12801);
  EXPECT_EQ(m.StoreFrequency(RecordKind::Repeater, 19, FrequencyWhich::Transmit, "460.0100"), kFrequencyStored);
  // Record 19 of six bytes starts at 114, with transmit two bytes further. The repeater goes to
  // the trunking buffer even though the open system is conventional.
  EXPECT_EQ(Word(m.trunkingTable.data() + 114 + 2) & 0x7FFF, 16001);
  EXPECT_EQ(m.StoreFrequency(RecordKind::TestChannel, 9, FrequencyWhich::Receive, "460.0100"), kFrequencyRasterRefused);
  // The refused store leaves test channel 9, at 0x80 + 9 * 6 in the tuning block, blank.
  EXPECT_EQ(Word(m.tuningBlock.data() + 0x80 + 54), 0xFFFF);

  std::string text = "471.5";
  EXPECT_TRUE(m.ClampToBand(text));
  EXPECT_EQ(text, "470.00000");
  m.SetVariant(kVariantSp);
  text = "471.5";
  // The model clamps to its current variant: 471.5 is above F1's limit of 470 but inside the Sp
  // band.
  EXPECT_FALSE(m.ClampToBand(text));

  m.StoreFrequency(RecordKind::TestChannel, 9, FrequencyWhich::Receive, "500");
  TxOffsetResult r = m.AddTxOffset(RecordKind::TestChannel, 9, TxOffset::Plus5MHz);
  // 500 + 5 = 505 MHz stays below the Sp limit of 550.
  EXPECT_FALSE(r.clamped);
  EXPECT_EQ(m.FormatFrequency(RecordKind::TestChannel, 9, FrequencyWhich::Transmit), "505.00000");

  text = "D023";
  EXPECT_EQ(m.StoreTone(3, ToneWhich::Decode, text).status, kToneStored);
  // The code was typed without a final letter and reads back with N.
  EXPECT_EQ(m.FormatTone(3, ToneWhich::Decode), "D023N");
  // The decode word is at +4 in the 14-byte record.
  EXPECT_EQ(Word(m.conventionalTable.data() + 14 * 3 + 4), 0xEC81);
}

TEST(RadioModel, TestChannelsUnsetAndFileNames) {
  RadioModel m;
  EXPECT_FALSE(m.TestChannelsUnset());
  // The test counts as unset only after all channels are cleared, since New had filled the first
  // six.
  for (int c = 0; c < kTestChannelCount; ++c) m.TestChannelAt(c).Clear();
  EXPECT_TRUE(m.TestChannelsUnset());
  m.ApplyTestFrequencyDefaults();
  EXPECT_FALSE(m.TestChannelsUnset());
  // Defaults replace only the channel bits, so 0x3208 with bit 15 still set gives 0xB208.
  EXPECT_EQ(m.TestChannelAt(0).ReceiveWord(), 0xB208);  // bit 15 as it was

  m.SetDataFileName("ABCDEFGH.420XYZ");
  // The name is cut to twelve characters: eight, a dot and three.
  EXPECT_EQ(m.DataFileName(), "ABCDEFGH.420");
}

}  // namespace
}  // namespace rm

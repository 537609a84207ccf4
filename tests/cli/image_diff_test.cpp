/*
 * Compares pairs of encoded data files and checks the exact lines DiffDataFiles returns for them.
 * One input is RichDataFile or the encoding of RichModel; the other comes from editing the model
 * and encoding it again, or from flipping bytes in a copy. Bytes that belong to a field are
 * expected under its label, the rest under their image offset.
 */
#include "cli/image_diff.h"

#include <gtest/gtest.h>

#include "cli/data_images.h"

namespace rm::test {
namespace {

using Lines = std::vector<std::string>;

TEST(ImageDiff, SameBytesNothingToSay) {
  EXPECT_EQ(DiffDataFiles(RichDataFile(), RichDataFile()), Lines{});
  EXPECT_EQ(DiffDataFiles(RandomDataFile(7), RandomDataFile(7)), Lines{});
}

TEST(ImageDiff, ChangedFieldsAreNamedAndShownAsTheScreensShowThem) {
  RadioModel m = RichModel();
  const std::vector<uint8_t> before = EncodeDataFile(m);
  // Each table is opened before its records are edited and closed before the next is opened.
  // Indexes count from 0: system 2, group 0 is reported as "System 3 Group 1".
  m.OpenSystemTable(2);
  m.StoreFrequency(RecordKind::ConventionalGroup, 0, FrequencyWhich::Receive, "473.125");
  m.CloseSystemTable(2);
  m.SetSystemName(0, "PATROL");
  m.OpenSystemTable(0);
  m.TrunkingEdit().Group(4).SetDecodeId(12);
  m.CloseSystemTable(0);
  m.General().SetDwellTime(9);
  const std::vector<uint8_t> after = EncodeDataFile(m);
  EXPECT_EQ(DiffDataFiles(before, after),
            (Lines{// A decode ID gives system 1 its first active group, and so the first system.
                   "System 1 No active group: \"1\" -> \"0\"", "System 1 First active group: \"255\" -> \"4\"",
                   "System 1 System Name: \"DISPATCH\" -> \"PATROL  \"", "System 1 Group 5 DecID: \"   \" -> \" 12\"",
                   "System 3 Group 1 Receive: \"472.50000\" -> \"473.12500\"", "First system: \"2\" -> \"0\"",
                   "Dwell Time: \"  3\" -> \"  9\""}));
}

TEST(ImageDiff, UnnamedBytesByOffsetAndFormatChanges) {
  std::vector<uint8_t> a = RichDataFile(), b = a;
  b[kFileHeaderSize + 0x10F0] ^= 0x01;  // past the last test channel: no field names it
  b[kFileHeaderSize + 0x0FFF] ^= 0x80;  // the tail of system 16's table, not in use
  Lines lines = DiffDataFiles(a, b);
  // Lines come in offset order, although 0x10F0 was changed first. 0xFF ^ 0x80 gives 7F and 0xFF ^
  // 0x01 gives FE.
  EXPECT_EQ(lines, (Lines{"Image offset 0x0FFF: \"FF\" -> \"7F\"", "Image offset 0x10F0: \"FF\" -> \"FE\""}));

  RadioModel m = RichModel();
  m.InitSystem(0, kFormatConventional);
  lines = DiffDataFiles(a, EncodeDataFile(m));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "System 1 Format: \"Trunking\" -> \"Conventional\"");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "System 1: the groups are not compared, the formats differ"),
            lines.end());
}

TEST(ImageDiff, StoredCharactersShowAsTheirGlyphsOnOneLine) {
  std::vector<uint8_t> a = RichDataFile(), b = a;
  b[kFileHeaderSize + kGeneralImageOffset + 0x40] = 0x01;  // the message's first character
  // A line feed: it must come out as the glyph U+25D9, otherwise it would split the reported line
  // in two.
  b[kFileHeaderSize + kGeneralImageOffset + 0x41] = 0x0A;
  const Lines lines = DiffDataFiles(a, b);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Embedded message 1: \"CALL 555-0100", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("-> \"\u263A\u25D9LL 555-0100"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);
}

}  // namespace
}  // namespace rm::test

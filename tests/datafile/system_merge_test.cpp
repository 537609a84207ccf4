/*
 * Checks the copying of whole system records between a model's data systems and its merge source,
 * and the texts and typed numbers of the assignments that steer it. Each direction has its own
 * assignment table, indexed from 0 by the system to be overwritten and holding the number, from 1,
 * of the system to copy, with 0 for none. CopySystems returns how many records it copied. A copy
 * into the data also brings the general block's first system and fixed call into line, while a
 * copy into the source leaves the general block alone.
 */
#include "datafile/system_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rm {
namespace {

// A trunking system named `name` with an active group, in data system s.
void PutTrunking(RadioModel& m, int s, const char* name) {
  m.InitSystem(s, kFormatTrunking);
  m.SetSystemName(s, name);
  m.System(s).SetNoActiveGroup(false);
  m.System(s).SetFirstActiveGroup(0);
}

TEST(SystemMerge, RowTexts) {
  RadioModel m;
  PutTrunking(m, 0, "NORTH");
  m.InitSystem(1, kFormatConventional);
  m.SetSystemName(1, "ABCDEFGH");
  EXPECT_EQ(DataRowText(m, 0), " 1 : Trunking     NORTH   ");
  EXPECT_EQ(DataRowText(m, 1), " 2 : Conventional ABCDEFGH");
  EXPECT_EQ(DataRowText(m, 15), "16 : Not Used             ");

  // A record with bit 0 of byte 0 set is Not Used whatever else it holds.
  SystemBytes r = m.MergeRecord(19);
  std::fill(r.begin(), r.end(), 0x41);
  r[0] = 0x01;
  EXPECT_EQ(SourceRowText(m, 19), "20 : Not Used             ");
  r[0] = 0x00;
  EXPECT_EQ(SourceRowText(m, 19), "20 : Conventional AAAAAAAA");
  // With bit 0 clear, bit 2 tells trunking from conventional. The name starts at 0x10, and its
  // 0xFF and 0x00 bytes both show as blanks, which leaves six of the eight letters.
  r[0] = 0x04;
  r[0x10] = 0xFF;
  r[0x11] = 0x00;
  EXPECT_EQ(SourceRowText(m, 19), "20 : Trunking       AAAAAA");

  EXPECT_EQ(AssignmentText(0), "  ");
  EXPECT_EQ(AssignmentText(7), " 7");
  EXPECT_EQ(AssignmentText(20), "20");
}

TEST(SystemMerge, AssignmentsAreHeldToTheDirectionsRange) {
  // The top of the range is the size of the side copied from, 20 source systems or 16 data
  // systems. A typed zero is raised to 1 and counts as clamped, while a blank field means no
  // assignment and does not.
  struct Case {
    const char* text;
    MergeDirection direction;
    uint8_t value;
    bool clamped;
  };
  const Case cases[] = {
      {"25", MergeDirection::SourceToData, 20, true}, {"20", MergeDirection::SourceToData, 20, false},
      {"0", MergeDirection::SourceToData, 1, true},   {" 1", MergeDirection::SourceToData, 1, false},
      {"17", MergeDirection::DataToSource, 16, true}, {"16", MergeDirection::DataToSource, 16, false},
      {"00", MergeDirection::DataToSource, 1, true},  {"  ", MergeDirection::SourceToData, 0, false},
      {" ", MergeDirection::DataToSource, 0, false},  {"", MergeDirection::SourceToData, 0, false},
  };
  for (const Case& c : cases) {
    AssignmentEntry e = ParseAssignment(c.text, c.direction);
    EXPECT_EQ(e.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(e.clamped, c.clamped) << '"' << c.text << '"';
  }
}

TEST(SystemMerge, CopyIntoTheDataMovesWholeBlocksAndFollowsWithTheFirstSystem) {
  RadioModel m;
  // Source 3 an active trunking system, source 5 Not Used.
  {
    // Built in a model of its own, so that m's data systems are still empty before the copy.
    RadioModel lib;
    PutTrunking(lib, 0, "LIB3");
    std::copy(lib.SystemBlockBytes(0).begin(), lib.SystemBlockBytes(0).end(), m.MergeRecord(2).begin());
  }
  m.InitSystem(6, kFormatConventional);  // replaced by a Not Used record below
  m.General().SetFixedCall(6, 2);
  m.General().SetFirstSystem(0xFF);
  // Data system index 4 takes source number 3, which is MergeRecord(2).
  m.dataAssignments[4] = 3;
  m.dataAssignments[9] = 3;  // two data systems from one source system
  // Source number 5 is MergeRecord(4), still blank in a new model: 0xFF has bit 0 set, which reads
  // as Not Used.
  m.dataAssignments[6] = 5;
  m.sourceAssignments[0] = 1;  // the other direction's table is not used
  const auto sourceBefore = m.MergeSource;

  // The Not Used record counts as a copy too: systems 4, 6 and 9.
  EXPECT_EQ(CopySystems(m, MergeDirection::SourceToData), 3);
  for (int s : {4, 9})
    EXPECT_TRUE(std::equal(m.SystemBlockBytes(s).begin(), m.SystemBlockBytes(s).end(), m.MergeRecord(2).begin()));
  EXPECT_EQ(m.SystemFormat(6), kFormatNotUsed);
  EXPECT_TRUE(
      std::all_of(m.SystemBlockBytes(6).begin(), m.SystemBlockBytes(6).end(), [](uint8_t b) { return b == 0xFF; }));
  // Byte 0x14 holds the index of the first system, and 0x1C and 0x1D the system and group of the
  // fixed call, with 0xFF for none.
  EXPECT_EQ(m.generalBlock[0x14], 4) << "the first copied active system is in use";
  EXPECT_EQ(m.generalBlock[0x1C], 0xFF) << "the fixed call pointed into a replaced system";
  EXPECT_EQ(m.generalBlock[0x1D], 0xFF);
  EXPECT_EQ(m.MergeSource, sourceBefore);
  EXPECT_EQ(m.dataAssignments[4], 3) << "assignments stay";
}

TEST(SystemMerge, FixedCallIntoAnUntouchedSystemStays) {
  RadioModel m;
  PutTrunking(m, 2, "KEEP");
  m.UpdateFirstSystem();
  m.General().SetFixedCall(2, 1);
  m.dataAssignments[0] = 1;  // a Not Used record over system 1
  CopySystems(m, MergeDirection::SourceToData);
  EXPECT_EQ(m.generalBlock[0x1C], 2);
  EXPECT_EQ(m.generalBlock[0x1D], 1);
  EXPECT_EQ(m.generalBlock[0x14], 2);
}

TEST(SystemMerge, CopyIntoTheSourceLeavesTheDataAlone) {
  RadioModel m;
  PutTrunking(m, 3, "DATA4");
  m.UpdateFirstSystem();
  m.sourceAssignments[0] = 4;
  m.sourceAssignments[19] = 4;
  // Reading the wrong table would put a Not Used record over system 3, and the comparison with
  // dataBefore would fail.
  m.dataAssignments[3] = 1;
  const auto dataBefore = m.systemBlocks;
  const auto generalBefore = m.generalBlock;
  EXPECT_EQ(CopySystems(m, MergeDirection::DataToSource), 2);
  for (int k : {0, 19})
    EXPECT_TRUE(std::equal(m.MergeRecord(k).begin(), m.MergeRecord(k).end(), m.SystemBlockBytes(3).begin()));
  EXPECT_EQ(m.MergeRecord(1)[0], 0xFF);
  EXPECT_EQ(m.systemBlocks, dataBefore);
  EXPECT_EQ(m.generalBlock, generalBefore);
}

TEST(SystemMerge, NoAssignmentsCopyNothing) {
  RadioModel m;
  PutTrunking(m, 0, "X");
  // Deliberately wrong, as system 0 is the only active one: a recalculation would turn it into 0
  // and show up below.
  m.General().SetFirstSystem(0x05);  // left as it is when nothing was copied
  const RadioModel before = m;
  EXPECT_EQ(CopySystems(m, MergeDirection::SourceToData), 0);
  EXPECT_EQ(CopySystems(m, MergeDirection::DataToSource), 0);
  EXPECT_EQ(m.systemBlocks, before.systemBlocks);
  EXPECT_EQ(m.generalBlock, before.generalBlock);
  EXPECT_EQ(m.MergeSource, before.MergeSource);
}

}  // namespace
}  // namespace rm

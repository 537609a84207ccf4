/*
 * Drives the merge screen by keystrokes: the data file's 16 systems on the left, the source file's
 * 20 on the right and an assignment column between them. Tab switches the copy direction, and each
 * direction has its own table, dataAssignments for data systems and sourceAssignments for source
 * systems. Numbers are first typed into the table, then F7 copies whole blocks after a
 * confirmation. The tests check the model and also the saved files, since a copy changes only
 * memory until a save. Left and Right move the focus between data list (0), column (1) and source
 * list (2).
 */
#include "files/merge_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "datafile/data_file.h"
#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Data system s as an active trunking system named `name`.
void PutTrunking(RadioModel& m, int s, const char* name) {
  m.InitSystem(s, kFormatTrunking);
  m.SetSystemName(s, name);
  m.System(s).SetNoActiveGroup(false);
  m.System(s).SetFirstActiveGroup(0);
  m.UpdateFirstSystem();
}

// A merge source file of band `band` whose record k (k = 0..19) is a conventional system
// "LIBk" with an active group when `used` says so, else Not Used.
std::vector<uint8_t> SourceFile(char band, const std::vector<int>& used) {
  RadioModel m;
  if (band == '2') {
    m.SetVariant(kVariantF2);
    m.NewModel(true);
  }
  for (int k : used) {
    SystemBlockView r(m.MergeRecord(k));
    r.Init(kFormatConventional);
    r.SetNoActiveGroup(false);
    // The number in the name is k + 1, the same as the one on the screen: record 0 is LIB1 and
    // record 19 is LIB20.
    char name[16];
    std::snprintf(name, sizeof name, "LIB%d", k + 1);
    // The length is that of the text alone, so no zero byte goes into the name field and the rest
    // of it keeps what Init put there.
    std::memcpy(r.Name().data(), name, std::strlen(name));
  }
  return EncodeSourceFile(m);
}

class Merge : public ::testing::Test {
 protected:
  void SetUp() override {
    h.StartAtMainScreen();
    data = h.dir.File("d");
    fs::create_directory(data);
    ASSERT_LE(data.size(), 28u);
    std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", data.c_str());
  }
  std::string File(const std::string& name) const { return data + "/" + name; }
  // From the main screen (menu bar index on File) to the merge screen.
  void EnterMerge() { Menu(2, "S"); }
  // Runs the entry with that letter of pull-down `index` (0 File, 2 Edit).
  void Menu(int index, const char* letter) {
    // The index decides which pull-down Alt opens. Setting it makes the call independent of the
    // menu used before.
    p().menus.index = index;
    h.AltTap();
    h.Type(letter);
  }
  void LoadFirstFile() {  // the only file in the data directory
    Menu(0, "L");
    // The three Enters accept the path, take the first row of the browser and confirm with Ok.
    h.Enter();
    h.Enter();
    h.Enter();
  }
  // Types an assignment into the current row of the middle column.
  void Assign(const char* text) {
    // Enter stores the number and moves one row down, so calls in sequence fill consecutive rows.
    h.Type(text);
    h.Enter();
  }
  std::string Middle(int j) const { return h.Text(31, 7 + j, 17); }
  Program& p() { return h.program(); }

  Harness h;
  std::string data;
};

TEST_F(Merge, ScreenAsDrawnAndFocus) {
  PutTrunking(p().model, 0, "NORTH");
  p().model.InitSystem(2, kFormatConventional);
  EnterMerge();
  const std::string blank78(78, ' ');
  EXPECT_EQ(h.Row(0), "  File  Model  Edit  Program  Setup                                   F1=Help   ");
  EXPECT_EQ(h.Text(0, 1, 2), std::string("╔═"_cp));
  EXPECT_EQ(h.Text(79, 1, 1), std::string("╗"_cp));
  EXPECT_EQ(h.Text(0, 4, 2), std::string("╟─"_cp));
  EXPECT_EQ(h.Text(0, 23, 2), std::string("╚═"_cp));
  EXPECT_EQ(h.Text(3, 2, 30), "Model Name : RM-640[400MHz F1]");
  EXPECT_EQ(h.Text(50, 2, 26), "Data File   : RM640.420   ");
  EXPECT_EQ(h.Text(50, 3, 26), "Source File : RM640.42S   ");
  EXPECT_EQ(h.Text(27, 4, 25), std::string("──< Merge Information >──"_cp));
  EXPECT_EQ(h.Text(3, 5, 67), "     [ Data File ]                                  [ Source File ]");
  EXPECT_EQ(h.Text(3, 6, 73), "Sys  Format       Sys Name                     Sys  Format       Sys Name");
  EXPECT_EQ(h.Text(3, 7, 26), " 1 : Trunking     NORTH   ");
  EXPECT_EQ(h.Text(3, 9, 26), " 3 : Conventional         ");
  EXPECT_EQ(h.Text(3, 22, 26), "16 : Not Used             ");
  EXPECT_EQ(Middle(0), std::string("│<-Source Sys.  │"_cp));
  EXPECT_EQ(h.Text(50, 7, 26), " 1 : Not Used             ");
  EXPECT_EQ(h.Text(50, 22, 26), "16 : Not Used             ");
  const ColorRoles& r = p().screen.roles;
  // The highlighted heading shows the focus. It covers only the words, columns 10 to 18 for "Data
  // File" and 57 to 67 for "Source File", and leaves the brackets in the background colour.
  EXPECT_EQ(h.Attr(10, 5), r.HighlightColor);
  EXPECT_EQ(h.Attr(18, 5), r.HighlightColor);
  EXPECT_EQ(h.Attr(19, 5), r.BackColor);
  EXPECT_EQ(h.Attr(57, 5), r.BackColor);
  EXPECT_EQ(h.Text(2, 24, 41), "<-,->:Move  Tab:Change  F7:Copy  Alt:Menu");
  EXPECT_EQ(p().keys.HelpTopic, 47);

  // Left from focus 0 wraps round to 2, so the source list is reached before the column.
  h.Left();  // focus 2: the source list
  EXPECT_EQ(h.Attr(10, 5), r.BackColor);
  EXPECT_EQ(h.Attr(57, 5), r.HighlightColor);
  EXPECT_EQ(h.Attr(67, 5), r.HighlightColor);
  EXPECT_EQ(h.Text(2, 24, 42), "Arrows:Move  Tab:Change  F7:Copy  Alt:Menu");
  h.Left();  // focus 1: the field cursor in the column
  EXPECT_EQ(h.Attr(57, 5), r.BackColor);
  EXPECT_EQ(h.Text(2, 24, 55), "Arrows:Move  Enter:Input  Tab:Change  F7:Copy  Alt:Menu");
  // The column starts at 31 and its number follows "<-Source Sys.", which puts it at 45. After Tab
  // it stands before the arrow, behind "Data Sys.", at 41. Later checks read one or the other
  // according to the direction.
  EXPECT_EQ(h.Screen().cursorCol, 45);
  EXPECT_EQ(h.Screen().cursorRow, 7);
  h.Key(9, 15);  // Tab
  EXPECT_EQ(Middle(5), std::string("│Data Sys.  ->  │"_cp));
  EXPECT_EQ(h.Screen().cursorCol, 41);

  h.Esc();  // not a key of this screen
  EXPECT_EQ(Middle(5), std::string("│Data Sys.  ->  │"_cp));
  Menu(2, "I");  // system Info.: the list again
  EXPECT_EQ(h.Text(29, 4, 22), "< System Information >");
  EnterMerge();
  EXPECT_EQ(Middle(5), std::string("│Data Sys.  ->  │"_cp)) << "direction and focus are kept";
  EXPECT_EQ(h.Screen().cursorCol, 41);
}

// A number out of range is held to the nearest limit with two bells: 25 becomes 20, the count of
// source records, and 0 becomes 1. Blanks store 0, which means no assignment, so 0 cannot be typed
// as a number.
TEST_F(Merge, AssignmentColumnClampsAndClears) {
  EnterMerge();
  h.Right();  // focus 1
  int bells = h.Bells();
  Assign("25");
  EXPECT_EQ(p().model.dataAssignments[0], 20);
  EXPECT_EQ(h.Bells(), bells + 2);
  EXPECT_EQ(h.Text(45, 7, 2), "20");
  bells = h.Bells();
  Assign("0");
  EXPECT_EQ(p().model.dataAssignments[1], 1);
  EXPECT_EQ(h.Bells(), bells + 2);
  Assign("7");
  EXPECT_EQ(p().model.dataAssignments[2], 7);
  // Three entries have moved the cursor to row 3, so it takes three Ups to reach row 0.
  h.Up();
  h.Up();
  h.Up();  // back on row 0
  Assign("  ");
  EXPECT_EQ(p().model.dataAssignments[0], 0);
  EXPECT_EQ(h.Text(45, 7, 2), "  ");
  h.Type("9");
  h.Esc();  // a typed number not ended with Enter is dropped
  EXPECT_EQ(p().model.dataAssignments[1], 1);

  h.Key(9, 15);  // direction 1: the source systems' table, held to 1..16
  h.Home();
  bells = h.Bells();
  Assign("17");
  EXPECT_EQ(p().model.sourceAssignments[0], 16);
  EXPECT_EQ(h.Bells(), bells + 2);
  EXPECT_EQ(p().model.dataAssignments[0], 0);
  EXPECT_EQ(h.Text(41, 7, 2), "16");
  // Data system 3 still has its 7, but that belongs to the other table and must not show in this
  // direction.
  EXPECT_EQ(h.Text(45, 9, 2), "  ");
}

// The source list has 20 systems in 16 rows, so it scrolls by up to 4. In direction 1 the number
// in a row belongs to source system row + offset: on row 15 with offset 4, the entry goes to index
// 19. In direction 0 it belongs to the data row and does not scroll.
TEST_F(Merge, SourceListScrollsAndDirectionOneNumbersFollowIt) {
  WriteAll(File("LIB.42S"), SourceFile('1', {0, 19}));
  LoadFirstFile();
  EnterMerge();
  EXPECT_EQ(h.Text(50, 7, 26), " 1 : Conventional LIB1    ");
  h.Right();
  h.Key(9, 15);  // direction 1
  Assign("3");   // source system 1 <- data system 3
  h.End();       // row 15 and offset 4: source systems 5..20
  EXPECT_EQ(h.Text(50, 7, 26), " 5 : Not Used             ");
  EXPECT_EQ(h.Text(50, 22, 26), "20 : Conventional LIB20   ");
  Assign("16");  // source system 20
  EXPECT_EQ(p().model.sourceAssignments[19], 16);
  h.Home();
  EXPECT_EQ(h.Text(41, 7, 2), " 3");
  EXPECT_EQ(h.Text(50, 7, 26), " 1 : Conventional LIB1    ");
  h.Down();
  Assign("5");  // source system 2 <- data system 5
  h.Home();
  // Fifteen Downs reach row 15, and the last one raises the offset to 1. Source system 2 with its
  // 5 is then on the first row and source system 17 on the last.
  for (int i = 0; i < 16; ++i) h.Down();  // the 16th Down scrolls by one line
  EXPECT_EQ(h.Text(50, 7, 26), " 2 : Not Used             ");
  EXPECT_EQ(h.Text(50, 22, 26), "17 : Not Used             ");
  EXPECT_EQ(h.Text(41, 7, 2), " 5") << "the numbers moved with the source rows";
  EXPECT_EQ(p().model.sourceAssignments[16], 0);

  h.Key(9, 15);  // direction 0: the numbers belong to the data rows again
  EXPECT_EQ(h.Text(45, 21, 2), "  ");
  h.Right();  // focus 2: Up and Down scroll the list only
  h.Up();
  EXPECT_EQ(h.Text(50, 7, 26), " 1 : Conventional LIB1    ");
  h.Up();
  EXPECT_EQ(h.Text(50, 7, 26), " 1 : Conventional LIB1    ") << "already at the top";
  h.End();
  EXPECT_EQ(h.Text(50, 7, 26), " 5 : Not Used             ");
}

// One source may go to several data systems, and a source that is Not Used clears its target.
// System 6 gets a fixed call beforehand, because references to a replaced system have to be
// removed with it.
TEST_F(Merge, CopyIntoTheDataThenSaveWritesTheCopiedBlocks) {
  RadioModel& m = p().model;
  WriteAll(File("LIB.42S"), SourceFile('1', {2}));  // records 1, 2, 4.. Not Used
  LoadFirstFile();
  m.InitSystem(5, kFormatConventional);
  m.General().SetFixedCall(5, 0);
  EnterMerge();
  h.Right();
  Assign("3");  // data 1 <- source 3
  Assign("3");  // data 2 <- source 3 too
  // The two entries left the cursor on row 2, so three Downs lead to row 5, which is data system
  // 6.
  for (int i = 0; i < 3; ++i) h.Down();
  Assign("4");  // data 6 <- source 4, which is Not Used
  h.F(7);
  EXPECT_TRUE(h.Shows("Copy merge system."));
  const int bells = h.Bells();
  h.Enter();  // Ok is preselected
  EXPECT_EQ(h.Bells(), bells + 1);
  EXPECT_EQ(h.Text(3, 7, 26), " 1 : Conventional LIB3    ");
  EXPECT_EQ(h.Text(3, 8, 26), " 2 : Conventional LIB3    ");
  EXPECT_EQ(h.Text(3, 12, 26), " 6 : Not Used             ");
  EXPECT_EQ(m.dataAssignments[0], 3) << "the assignments stay";

  h.F(4);  // save under the data file name
  h.Enter();
  const std::vector<uint8_t> saved = FileBytes(File("RM640.420"));
  ASSERT_EQ(saved.size(), kDataFileSize);
  const std::vector<uint8_t> source = FileBytes(File("LIB.42S"));
  // Record 3 starts at 6 + 2 * 256 = 518 in the file.
  const uint8_t* record3 = source.data() + kFileHeaderSize + 2 * kSystemBlockSize;
  for (int s : {0, 1})
    EXPECT_EQ(std::memcmp(saved.data() + kFileHeaderSize + s * kSystemBlockSize, record3, kSystemBlockSize), 0) << s;
  const uint8_t* system6 = saved.data() + kFileHeaderSize + 5 * kSystemBlockSize;
  EXPECT_TRUE(std::all_of(system6, system6 + kSystemBlockSize, [](uint8_t b) { return b == 0xFF; }));
  const uint8_t* general = saved.data() + kFileHeaderSize + kGeneralImageOffset;
  EXPECT_EQ(general[0x14], 0) << "the copied system 1 is the first system in use";
  EXPECT_EQ(general[0x1C], 0xFF) << "the fixed call into the replaced system 6 is gone";
  EXPECT_EQ(general[0x1D], 0xFF);
}

// The copy to the source changes only the assigned records, and the data side has to stay as it
// is.
TEST_F(Merge, CopyIntoTheSourceThenSaveAsMergeSource) {
  RadioModel& m = p().model;
  PutTrunking(m, 1, "DATA2");
  WriteAll(File("LIB.42S"), SourceFile('1', {0, 1}));
  LoadFirstFile();
  // Taken after the load, so that a difference can only come from the copy.
  const auto dataBefore = m.systemBlocks;
  const auto generalBefore = m.generalBlock;
  EnterMerge();
  h.Right();
  h.Key(9, 15);
  h.Down();
  Assign("2");   // source 2 <- data 2
  Assign("16");  // source 3 <- data 16 (Not Used)
  h.F(7);
  EXPECT_TRUE(h.Shows("Copy data system."));
  h.Enter();
  EXPECT_EQ(h.Text(50, 8, 26), " 2 : Trunking     DATA2   ");
  EXPECT_EQ(h.Text(50, 9, 26), " 3 : Not Used             ");
  EXPECT_EQ(m.systemBlocks, dataBefore);
  EXPECT_EQ(m.generalBlock, generalBefore);

  // The keys accept the path, enter the name, choose the source kind and confirm. OUT.42S is a new
  // file, so there is no overwrite warning and the last Enter means Ok.
  Menu(0, "A");  // save As
  h.Enter();
  h.Type("OUT");
  h.Enter();
  h.Down();  // Source File of Merge
  h.Enter();
  h.Enter();
  const std::vector<uint8_t> saved = FileBytes(File("OUT.42S"));
  ASSERT_EQ(saved.size(), kSourceFileSize);
  const std::vector<uint8_t> original = FileBytes(File("LIB.42S"));
  auto record = [](const std::vector<uint8_t>& f, int k) { return f.data() + kFileHeaderSize + k * kSystemBlockSize; };
  // LIB.42S was not saved over and still holds the records from before the copy, which makes it
  // the reference for record 1.
  EXPECT_EQ(std::memcmp(record(saved, 0), record(original, 0), kSystemBlockSize), 0) << "not assigned: kept";
  EXPECT_EQ(std::memcmp(record(saved, 1), m.SystemBlockBytes(1).data(), kSystemBlockSize), 0);
  EXPECT_TRUE(std::all_of(record(saved, 2), record(saved, 2) + kSystemBlockSize, [](uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(std::memcmp(saved.data(), m.generalBlock.data(), kFileHeaderSize), 0);
}

// F7 asks even when the current direction has no assignment, and Ok then finds nothing to copy.
// The entry in the other table must not be used instead.
TEST_F(Merge, CopyWithoutAssignmentsOrCancelledChangesNothing) {
  RadioModel& m = p().model;
  PutTrunking(m, 0, "KEEP");
  m.dataAssignments[0] = 2;  // the other direction's table
  EnterMerge();
  h.Key(9, 15);  // direction 1, no source assignments
  const auto before = m.MergeSource;
  int bells = h.Bells();
  h.F(7);
  EXPECT_TRUE(h.Shows("Copy data system."));
  h.Enter();
  EXPECT_EQ(h.Bells(), bells + 1);
  EXPECT_EQ(m.MergeSource, before);
  // This would copy KEEP into source system 1, so the unchanged source below is due to Cancel and
  // not to an empty table.
  m.sourceAssignments[0] = 1;
  h.F(7);
  h.Right();  // Cancel
  bells = h.Bells();
  h.Enter();
  EXPECT_EQ(h.Bells(), bells);
  EXPECT_EQ(m.MergeSource, before);
  EXPECT_EQ(h.Text(50, 7, 26), " 1 : Not Used             ");
}

// The reverse of loading data of another band: the new F2 source stays and the F1 data is cleared,
// so that both sides match again. MINE is lost, and the fifth byte of the general block, which a
// save writes as the band in the header, becomes '2'.
TEST_F(Merge, LoadingASourceOfAnotherBandAsksBeforeReplacingTheData) {
  RadioModel& m = p().model;
  PutTrunking(m, 0, "MINE");
  WriteAll(File("F2.42S"), SourceFile('2', {0}));
  EnterMerge();
  Menu(0, "L");
  h.Enter();
  h.Enter();
  h.Enter();
  EXPECT_TRUE(h.Shows("Data file data will be cleared."));
  h.Type("O");
  EXPECT_EQ(h.Text(3, 2, 30), "Model Name : RM-640[400MHz F2]") << "the merge screen shows the new data";
  EXPECT_EQ(h.Text(3, 7, 26), " 1 : Not Used             ");
  EXPECT_EQ(h.Text(50, 7, 26), " 1 : Conventional LIB1    ");
  EXPECT_EQ(h.Text(50, 3, 26), "Source File : F2.42S      ");
  EXPECT_EQ(m.generalBlock[4], '2');
}

}  // namespace
}  // namespace rm::test

/*
 * Drives the File menu commands New, Load, Save, Save As and Delete, plus the F4 key, by sending
 * keystrokes to the whole program and reading back screen cells, the model and a real temporary
 * folder. The dialogs form a chain, for Load path, browser and confirmation, and for Save As path,
 * name, file type and confirmation. Alt steps back one link and Esc leaves for the main screen.
 * The tests follow that chain key by key, so the number and order of keys matter. The harness's
 * disk object injects write failures, to show that a failed save leaves the old file as it was.
 */
#include "files/file_commands.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

// Directory iteration has no defined order, so the names are sorted to compare with a fixed list.
// The sort is by byte: capitals come before small letters.
std::vector<std::string> DirNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A data file of another program run: F2 with system 1 trunking and named.
std::vector<uint8_t> ForeignDataFile() {
  RadioModel m;
  m.SetVariant(kVariantF2);
  m.NewModel(true);
  m.InitSystem(0, kFormatTrunking);
  m.SetSystemName(0, "NORTH");
  return EncodeDataFile(m);
}

// The program at its main screen with DataPath set to an empty folder of its own.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    h.StartAtMainScreen();
    data = h.dir.File("d");
    fs::create_directory(data);
    // The path field is drawn in a box of fixed width, and tests read the whole path from it. A
    // fatal failure in SetUp keeps the test body from running on a path that is too long.
    ASSERT_LE(data.size(), 28u) << "the temporary folder's path is too long for DataPath";
    std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", data.c_str());
  }
  std::string File(const std::string& name) const { return data + "/" + name; }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) const { WriteAll(File(name), bytes); }
  // Opens the File pull-down and runs the entry with that letter.
  void Menu(const char* letter) {
    // Alt opens the pull-down on which the menu bar stands. No index is set here, so this relies
    // on the bar being on File.
    h.AltTap();
    h.Type(letter);
  }
  // An open pull-down draws its frame into the same eight cells, as "│ File │", so the blanks
  // around the word show that it is closed.
  bool AtMainScreen() const { return h.Text(0, 0, 8) == "  File  " && h.Text(3, 2, 12) == "Model Name :"; }
  // The list's ten rows are screen rows 9 to 18. Twelve cells hold the longest 8.3 name, 8 + 1 +
  // 3, and shorter names are padded with blanks, which expected strings must include.
  std::string BrowserRow(int i) const { return h.Text(59, 9 + i, 12); }
  uint8_t BrowserAttr(int i) const { return h.Attr(59, 9 + i); }
  const ColorRoles& Roles() { return h.program().screen.roles; }

  Harness h;
  std::string data;
};

// New asks first and acts only on Ok. Cancel returns to the open pull-down, so the second N is
// typed without another Alt. Left then moves from Cancel to Ok, after which system 1 is Not Used
// and KEEP.420 has given way to the default name.
TEST_F(Files, NewAsksWithCancelPreselected) {
  h.program().model.InitSystem(0, kFormatTrunking);
  h.program().model.SetDataFileName("KEEP.420");
  const int bells = h.Bells();
  Menu("N");
  EXPECT_TRUE(h.Shows("All data will be cleared."));
  EXPECT_TRUE(h.Shows("Warning !!"));
  EXPECT_EQ(h.Bells(), bells + 2);
  h.Enter();
  EXPECT_EQ(h.program().model.SystemFormat(0), kFormatTrunking) << "Enter on Cancel does nothing";
  EXPECT_EQ(h.Text(0, 0, 8), std::string("│ File │"_cp)) << "back in the pull-down";
  h.Type("N");
  h.Left();
  h.Enter();
  EXPECT_EQ(h.program().model.SystemFormat(0), kFormatNotUsed);
  EXPECT_EQ(h.program().model.DataFileName(), "RM640.420");
  EXPECT_TRUE(AtMainScreen());
}

TEST_F(Files, LoadGoesThroughDrivePathBrowserAndConfirmation) {
  const std::vector<uint8_t> file = ForeignDataFile();
  Put("B.420", file);
  Put("A.420", ForeignDataFile());
  Menu("L");
  const char* const box[] = {"╔═══════════════════════════════════════════════════╗"_cp,
                             "║                                                   ║"_cp,
                             "║    Drive & Path :                                 ║"_cp,
                             "║                                                   ║"_cp,
                             "╚═══════════════════════════════════════════════════╝"_cp};
  EXPECT_EQ(h.Text(13, 3, 53), std::string(box[0]));
  // Only the first 20 cells are compared, columns 13 to 32, because the path itself starts at
  // column 33. Cutting the literal at 20 bytes works since a CP437 string has one byte per cell.
  EXPECT_EQ(h.Text(13, 5, 20), std::string(box[2], 20));
  EXPECT_EQ(h.Text(13, 7, 53), std::string(box[4]));
  EXPECT_EQ(h.Text(33, 5, static_cast<int>(data.size())), data);
  // The box covers columns 13 to 65 from row 3 down, so column 66 on row 4 is the first cell of
  // its shadow, one to the right and one below the corner.
  EXPECT_EQ(h.Attr(66, 4), Roles().ShadowColor);
  EXPECT_EQ(h.Text(2, 24, 32), "Enter:Input  Alt:Abort  Esc:Main");

  h.Enter();
  EXPECT_EQ(h.Text(57, 6, 18), std::string("╔════════════════╗"_cp));
  EXPECT_EQ(h.Text(57, 7, 18), std::string("║    Directory   ║"_cp));
  EXPECT_EQ(h.Text(57, 8, 18), std::string("╟──────────────┬─╢"_cp));
  EXPECT_EQ(h.Text(57, 19, 18), std::string("╚══════════════╧═╝"_cp));
  // B.420 was written first, so the order here comes from the browser's sort and not from the
  // order of creation.
  EXPECT_EQ(BrowserRow(0), "A.420       ");
  EXPECT_EQ(BrowserRow(1), "B.420       ");
  EXPECT_EQ(BrowserRow(2), "            ");
  EXPECT_EQ(BrowserAttr(0), Roles().HighlightColor);
  EXPECT_EQ(BrowserAttr(1), Roles().WindowColor);
  EXPECT_EQ(h.Text(2, 24, 51), "\x18\x19,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main");

  h.Down();
  EXPECT_EQ(BrowserAttr(1), Roles().HighlightColor);
  h.Enter();
  EXPECT_TRUE(h.Shows("Load file name : B.420"));
  const int bells = h.Bells();
  h.Enter();  // Ok is preselected
  EXPECT_EQ(h.Bells(), bells + 1);
  EXPECT_TRUE(AtMainScreen());
  EXPECT_EQ(h.Text(3, 2, 30), "Model Name : RM-640[400MHz F2]");
  EXPECT_EQ(h.Text(50, 2, 26), "Data File   : B.420       ");
  Program& p = h.program();
  EXPECT_EQ(p.model.SystemFormat(0), kFormatTrunking);
  // The file starts with a 6-byte header, and the model image follows it unchanged, hence the
  // offset of 6.
  EXPECT_EQ(std::memcmp(p.model.image.data(), file.data() + 6, kImageSize), 0);
}

// Load handles both kinds of file. A .42S file fills MergeSource and sets the source file's name,
// while the data file's name stays at its default.
TEST_F(Files, DirectoryOfMergeSourceFilesOnlyLoadsASource) {
  RadioModel m;
  m.MergeSource.fill(0x42);
  Put("SRC.42S", EncodeSourceFile(m));
  Menu("L");
  h.Enter();
  EXPECT_EQ(BrowserRow(0), "SRC.42S     ");
  EXPECT_EQ(h.Text(2, 24, 33), "Enter:Select  Alt:Abort  Esc:Main") << "one name: nothing to move";
  h.Enter();
  h.Enter();
  EXPECT_TRUE(AtMainScreen());
  EXPECT_EQ(h.Text(50, 3, 26), "Source File : SRC.42S     ");
  // Index 5000 lies in the last of the 20 records of 256 bytes (5000 / 256 = 19), so the check
  // shows that the load reached the end of the source and not just its start.
  EXPECT_EQ(h.program().model.MergeSource[5000], 0x42);
  EXPECT_EQ(h.program().model.DataFileName(), "RM640.420");
}

// Two failures come at different points: a missing path fails before any listing, and an existing
// folder without a .420 or .42S file fails after it. Both messages lead back to the path field, so
// that the user can correct it.
TEST_F(Files, DrivePathAndScanFailuresReturnToThePathField) {
  std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s", (data + "/none").c_str());
  Menu("L");
  h.Enter();
  EXPECT_TRUE(h.Shows("Drive or path not found."));
  h.Enter();
  EXPECT_EQ(h.Text(18, 5, 14), "Drive & Path :") << "back in the field";
  EXPECT_EQ(std::string(h.program().DataPath), data + "/none") << "a failed path is not kept";

  h.Esc();
  EXPECT_TRUE(AtMainScreen());
  std::snprintf(h.program().DataPath, sizeof h.program().DataPath, "%s/", data.c_str());
  // A file with another extension is not listed, so the folder counts as empty for the browser
  // although it holds one file.
  Put("NOTES.TXT", {1, 2, 3});
  Menu("L");
  h.Enter();
  EXPECT_EQ(std::string(h.program().DataPath), data) << "the checked path, trailing '/' removed";
  EXPECT_TRUE(h.Shows("File not found. Press any key."));
  h.Enter();
  EXPECT_EQ(h.Text(18, 5, 14), "Drive & Path :");
  h.AltTap();
  EXPECT_EQ(h.Text(0, 0, 8), std::string("│ File │"_cp)) << "Alt goes back one level, to the pull-down";
}

TEST_F(Files, BrowserPagesAndScrollsTwelveFiles) {
  // The leading zero keeps the sort by byte in number order. Without it F10 would come before F2
  // and the row checks below would not hold.
  for (int i = 1; i <= 12; ++i) Put((i < 10 ? "F0" : "F") + std::to_string(i) + ".420", ForeignDataFile());
  Menu("L");
  h.Enter();
  EXPECT_EQ(BrowserRow(0), "F01.420     ");
  EXPECT_EQ(BrowserRow(9), "F10.420     ");
  // Column 73 is the narrow strip at the browser's right edge. Its top and bottom cells show the
  // CP437 triangles 0x1E and 0x1F when names are hidden above or below, and a blank otherwise.
  EXPECT_EQ(h.Char(73, 9), ' ');
  EXPECT_EQ(h.Char(73, 18), 0x1F);

  h.PgDn();
  EXPECT_EQ(BrowserRow(0), "F03.420     ") << "top = 2";
  EXPECT_EQ(BrowserRow(9), "F12.420     ");
  EXPECT_EQ(BrowserAttr(0), Roles().HighlightColor);
  EXPECT_EQ(h.Char(73, 9), 0x1E);
  EXPECT_EQ(h.Char(73, 18), ' ');

  // Home first brings the list back to top 0, so that End has to turn the page itself instead of
  // finding it turned by PgDn.
  h.Home();
  h.End();
  EXPECT_EQ(BrowserAttr(9), Roles().HighlightColor) << "End selects the last";
  EXPECT_EQ(BrowserAttr(0), Roles().WindowColor);
  EXPECT_EQ(BrowserRow(9), "F12.420     ");

  h.Home();
  // Nine Downs take the highlight from row 0 to row 9. The tenth can only scroll: top becomes 1
  // and sel 10, which is F11 on the last row, with names hidden at both ends.
  for (int i = 0; i < 10; ++i) h.Down();
  EXPECT_EQ(BrowserRow(0), "F02.420     ") << "one line scrolled";
  EXPECT_EQ(BrowserRow(9), "F11.420     ");
  EXPECT_EQ(BrowserAttr(9), Roles().HighlightColor);
  EXPECT_EQ(BrowserAttr(8), Roles().WindowColor) << "the highlight does not move with the scroll";
  EXPECT_EQ(h.Char(73, 9), 0x1E);
  EXPECT_EQ(h.Char(73, 18), 0x1F);
  h.Enter();
  EXPECT_TRUE(h.Shows("Load file name : F11.420"));
  h.Esc();
  EXPECT_TRUE(AtMainScreen()) << "Esc in the confirmation ends the command";
  EXPECT_EQ(h.program().model.DataFileName(), "RM640.420");

  Menu("L");
  h.Enter();
  h.AltTap();
  EXPECT_EQ(h.Text(18, 5, 14), "Drive & Path :") << "Alt in the browser goes back to the path";
  EXPECT_NE(h.Text(57, 7, 18), std::string("║    Directory   ║"_cp));
  h.Enter();
  h.Esc();
  EXPECT_TRUE(AtMainScreen());
}

// Follows one name through the save commands. The name is entered without an extension, and the
// file type chosen next adds .420 or .42S. Both kinds can therefore exist under the base name ABC,
// and the overwrite warning appears only when the file of the chosen kind is there.
TEST_F(Files, SaveAsBothKindsThenTheOverwriteWarning) {
  Program& p = h.program();
  p.model.InitSystem(1, kFormatConventional);
  Menu("A");
  h.Enter();
  EXPECT_EQ(h.Text(27, 6, 34), std::string("╔════════════════════════════════╗"_cp));
  EXPECT_EQ(h.Text(27, 8, 34), std::string("║   Save file name : RM640       ║"_cp));
  EXPECT_EQ(h.Text(27, 10, 34), std::string("╚════════════════════════════════╝"_cp));
  EXPECT_EQ(h.Text(2, 24, 46), "Enter:Input  F9:Directory  Alt:Abort  Esc:Main");
  // The first typed letter replaces the offered name RM640 as a whole. Enter without typing keeps
  // the offered name, as the second pass does.
  h.Type("ABC");
  h.Enter();
  const char* const typeBox[] = {
      "╔═════════════════════════════════════════════╗"_cp, "║ Which type of file do you want to save as ? ║"_cp,
      "╟─────────────────────────────────────────────╢"_cp, "║           [ Data File            ]          ║"_cp,
      "║           [ Source File of Merge ]          ║"_cp, "╚═════════════════════════════════════════════╝"_cp};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(h.Text(20, 10 + i, 47), std::string(typeBox[i])) << i;
  // The highlight covers the 20 cells of text, columns 34 to 53, and not the brackets. It is as
  // wide as "Source File of Merge", so the shorter "Data File" is highlighted with its padding.
  EXPECT_EQ(h.Attr(34, 13), Roles().HighlightColor);
  EXPECT_EQ(h.Attr(53, 13), Roles().HighlightColor);
  EXPECT_EQ(h.Attr(54, 13), Roles().WindowColor);
  h.Enter();
  EXPECT_TRUE(h.Shows("Save file name : ABC.420"));
  EXPECT_FALSE(h.Shows("Warning over write !!"));
  h.Enter();
  EXPECT_TRUE(AtMainScreen());
  std::vector<uint8_t> saved = FileBytes(File("ABC.420"));
  // 6 header bytes and 18 blocks of 256 bytes: 6 + 4608 = 4614.
  ASSERT_EQ(saved.size(), 4614u);
  // The two literals join into R, 6, 4, 0, 1 and a zero byte. The fifth byte is the band, '1' for
  // F1. The length of 6 is given because the zero byte has to be compared too.
  EXPECT_EQ(std::memcmp(saved.data(),
                        "R640"
                        "1\0",
                        6),
            0);
  EXPECT_EQ(std::memcmp(saved.data() + 6, p.model.image.data(), kImageSize), 0);
  EXPECT_EQ(p.model.DataFileName(), "ABC.420");

  Menu("A");
  h.Enter();
  EXPECT_EQ(h.Text(48, 8, 8), "ABC     ") << "the name starts from DataFileName";
  h.Enter();  // keep it
  h.Down();
  EXPECT_EQ(h.Attr(34, 14), Roles().HighlightColor);
  h.Enter();
  EXPECT_TRUE(h.Shows("Save file name : ABC.42S"));
  h.Enter();
  // 6 header bytes and the 20 merge records of 256 bytes: 6 + 5120 = 5126.
  EXPECT_EQ(FileBytes(File("ABC.42S")).size(), 5126u);
  EXPECT_EQ(p.model.SourceFileName(), "ABC.42S");
  EXPECT_EQ(p.files.SaveFileKind, kSaveSourceFile);

  Menu("A");
  h.Enter();
  h.Enter();
  EXPECT_EQ(h.Attr(34, 14), Roles().HighlightColor) << "the kind is remembered";
  // Taken before the Enter that opens the warning, because the two bells ring as it appears and
  // not when it is answered.
  const int bells = h.Bells();
  h.Enter();
  EXPECT_TRUE(h.Shows("Warning over write !!"));
  EXPECT_TRUE(h.Shows("Save file name : ABC.42S"));
  EXPECT_EQ(h.Bells(), bells + 2);
  h.Enter();  // Cancel is preselected
  EXPECT_EQ(h.Text(20, 11, 47), std::string(typeBox[1])) << "back in the file type dialog";
  h.AltTap();
  EXPECT_EQ(h.Text(48, 8, 8), "ABC     ") << "Alt: back in the name field";
  h.Esc();
  EXPECT_TRUE(AtMainScreen());

  // F4 now saves the merge source under the data file's base name.
  h.F(4);
  EXPECT_TRUE(h.Shows("Save file name : ABC.42S"));
  h.Esc();
  EXPECT_TRUE(AtMainScreen());
}

TEST_F(Files, F4OverTheFileTypeDialogSavesAsTheKindShown) {
  Menu("S");  // Save: the file type dialog
  h.Down();   // Source File of Merge
  // F4 comes without an Enter in the dialog, so moving the highlight alone must already set the
  // kind. The base name is still the one of the data file, RM640.
  h.F(4);
  EXPECT_TRUE(h.Shows("Save file name : RM640.42S"));
}

TEST_F(Files, SaveFileNameDialogPicksWithF9AndRefusesAnEmptyName) {
  Put("PICKED.420", ForeignDataFile());
  Menu("A");
  h.Enter();
  h.F(9);
  EXPECT_EQ(BrowserRow(0), "PICKED.420  ");
  h.Enter();
  EXPECT_EQ(h.Text(48, 8, 8), "PICKED  ") << "a picked name becomes its base name";
  EXPECT_NE(h.Text(57, 7, 18), std::string("║    Directory   ║"_cp)) << "the browser is closed";
  // Six presses empty the field, one for each letter of PICKED. The key has no character, so the
  // first argument is 0 and the second is its scan code.
  for (int i = 0; i < 6; ++i) h.Key(0, 83);  // Del keeps the text and removes from the front
  h.Enter();
  EXPECT_TRUE(h.Shows("Bad file name. Press any key."));
  h.Enter();
  EXPECT_EQ(h.Text(48, 8, 8), "RM640   ") << "reset to the base name of DataFileName";
  h.Esc();
  EXPECT_TRUE(AtMainScreen());
}

// Save skips the path and name dialogs and starts at the file type, using DataPath and
// DataFileName as they stand. The first save creates the file, so the second meets it and has to
// warn.
TEST_F(Files, SaveFromTheMenuOffersDataFileNameAndWarnsWhenItExists) {
  Menu("S");
  EXPECT_TRUE(h.Shows("Which type of file do you want to save as ?"));
  h.Enter();
  EXPECT_TRUE(h.Shows("Save file name : RM640.420"));
  EXPECT_FALSE(h.Shows("Warning over write !!"));
  h.Enter();
  ASSERT_EQ(FileBytes(File("RM640.420")).size(), 4614u);
  h.program().model.InitSystem(3, kFormatTrunking);
  Menu("S");
  h.Enter();
  EXPECT_TRUE(h.Shows("Warning over write !!"));
  EXPECT_TRUE(h.Shows("Save file name : RM640.420"));
  // Enter would choose the preselected Cancel in the warning, so the letter O is used to pick Ok.
  h.Type("O");
  EXPECT_TRUE(AtMainScreen());
  std::vector<uint8_t> saved = FileBytes(File("RM640.420"));
  ASSERT_EQ(saved.size(), 4614u);
  // System 4 has index 3, so its block starts at 6 + 3 * 256 = 774. Bit 0 of the first byte is
  // clear for a system in use. It was set up after the first save, so only the second save can
  // have written it.
  EXPECT_EQ(saved[6 + 3 * 256] & 0x01, 0) << "system 4 is in use in the new file";
  EXPECT_EQ(DirNames(data), std::vector<std::string>{"RM640.420"}) << "no temporary file left";
}

// Cancelling keeps the browser and its highlight, while a deletion reads the folder again and
// starts from the top. A.420 and C.42S remain after B.420, and both kinds can be deleted. With no
// name left there is nothing to show and the command ends.
TEST_F(Files, DeleteOneOfSeveralShowsTheNewListThenTheLastCloses) {
  Put("A.420", ForeignDataFile());
  Put("B.420", ForeignDataFile());
  Put("C.42S", EncodeSourceFile(RadioModel{}));
  Menu("D");
  h.Enter();
  h.Down();
  h.Enter();
  EXPECT_TRUE(h.Shows("Delete file name : B.420"));
  h.Enter();  // Cancel is preselected
  EXPECT_TRUE(fs::exists(File("B.420")));
  EXPECT_EQ(BrowserAttr(1), Roles().HighlightColor) << "still in the browser, same place";
  h.Enter();
  const int bells = h.Bells();
  h.Type("O");
  EXPECT_EQ(h.Bells(), bells + 1);
  EXPECT_FALSE(fs::exists(File("B.420")));
  EXPECT_EQ(BrowserRow(0), "A.420       ");
  EXPECT_EQ(BrowserRow(1), "C.42S       ");
  EXPECT_EQ(BrowserAttr(0), Roles().HighlightColor) << "the new list from its top";
  h.Type("O");  // letters are not browser keys
  h.Enter();
  h.Type("O");
  EXPECT_EQ(BrowserRow(0), "C.42S       ");
  EXPECT_EQ(BrowserRow(1), "            ");
  h.Enter();
  h.Type("O");
  EXPECT_TRUE(DirNames(data).empty());
  EXPECT_TRUE(AtMainScreen()) << "deleting the only file closes the browser";
}

// A refused deletion must leave both the file and the list alone, and after the message the user
// is back in the browser and can go on.
TEST_F(Files, DeleteInAReadOnlyDirectoryKeepsTheFile) {
  Put("A.420", ForeignDataFile());
  Put("B.420", ForeignDataFile());
  h.disk.readOnlyDir = data;
  Menu("D");
  h.Enter();
  h.Enter();
  h.Type("O");
  EXPECT_TRUE(h.Shows("Write protect. Press any key."));
  h.Enter();
  EXPECT_TRUE(fs::exists(File("A.420")));
  EXPECT_EQ(BrowserRow(0), "A.420       ") << "back in the browser";
  h.Esc();
}

TEST_F(Files, FailedSavesKeepTheOldFileAndSaySo) {
  // The old file has the full size but a filling that no encoded file has, so a partly or wholly
  // replaced file would show in the comparison.
  const std::vector<uint8_t> old(4614, 0x11);
  Put("RM640.420", old);
  h.disk.readOnlyDir = data;
  struct Case {
    int err;
    const char* message;
  } cases[] = {{30 /* EROFS */, "Write protect. Press any key."}, {28 /* ENOSPC */, "Disk full. Press any key."}};
  // The cases run in one program without a restart. A failed save must therefore leave nothing
  // behind, neither a changed screen nor a set DiskErrorFlag, that would upset the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    h.disk.failErrno = c.err;
    h.F(4);
    EXPECT_TRUE(h.Shows("Warning over write !!"));
    h.Type("O");
    EXPECT_TRUE(h.Shows(c.message));
    h.Enter();
    EXPECT_TRUE(AtMainScreen()) << "back to the interrupted screen";
    // A save writes a temporary file first and renames it over the old one at the end. A failure
    // on the way leaves the old bytes in place, and the temporary file must be gone as well.
    EXPECT_EQ(FileBytes(File("RM640.420")), old);
    EXPECT_EQ(DirNames(data), std::vector<std::string>{"RM640.420"});
    EXPECT_EQ(h.program().disk.DiskErrorFlag, 0);
  }

  // From the menu the failure ends in the file type dialog.
  h.disk.failErrno = 30;
  Menu("S");
  h.Enter();
  h.Type("O");
  EXPECT_TRUE(h.Shows("Write protect. Press any key."));
  h.Enter();
  // Unlike F4, which returns to the interrupted screen, the menu command goes back one dialog so
  // that the user can try again.
  EXPECT_TRUE(h.Shows("Which type of file do you want to save as ?"));
  EXPECT_EQ(FileBytes(File("RM640.420")), old);
  h.Esc();
}

// Write protection and a full disk have messages of their own. Other errors share one text, which
// names the kind of file that was not saved.
TEST_F(Files, EveryOtherSaveFailureSaysTheFileWasNotSaved) {
  const std::vector<uint8_t> old(4614, 0x11);
  Put("RM640.420", old);
  // The pairs cover creating, writing, syncing and renaming the temporary file. EIO appears at
  // three steps, to show that the message does not depend on where the save stopped.
  struct Case {
    SaveStep step;
    int err;
  } cases[] = {{SaveStep::CreateTemporary, EMFILE}, {SaveStep::CreateTemporary, ENOENT}, {SaveStep::Write, EIO},
               {SaveStep::SyncFile, EIO},           {SaveStep::Rename, EXDEV},           {SaveStep::Rename, EIO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SCOPED_TRACE(c.err);
    h.disk.faultStep = c.step;
    h.disk.faultErrno = c.err;
    h.F(4);
    EXPECT_TRUE(h.Shows("Warning over write !!"));
    h.Type("O");
    EXPECT_TRUE(h.Shows("Data file not saved."));
    EXPECT_TRUE(h.Shows("Press any key."));
    h.Enter();
    EXPECT_TRUE(AtMainScreen()) << "back to the interrupted screen";
    EXPECT_EQ(FileBytes(File("RM640.420")), old);
    EXPECT_EQ(DirNames(data), std::vector<std::string>{"RM640.420"});
  }

  // A merge source file that cannot be written: its own text, back in the type dialog,
  // and the name of the source stays.
  h.disk.faultStep = SaveStep::Rename;
  h.disk.faultErrno = EXDEV;
  Menu("A");
  h.Enter();
  h.Type("NEW");
  h.Enter();
  h.Down();
  h.Enter();
  EXPECT_TRUE(h.Shows("Save file name : NEW.42S"));
  // NEW.42S does not exist yet, so this is the plain confirmation with Ok preselected, and Enter
  // starts the save.
  h.Enter();
  EXPECT_TRUE(h.Shows("Source file not saved."));
  h.Enter();
  EXPECT_TRUE(h.Shows("Which type of file do you want to save as ?"));
  EXPECT_EQ(h.program().model.SourceFileName(), "RM640.42S");
  h.Esc();

  // No injected fault: a directory where the file should be.
  h.disk.faultErrno = 0;
  fs::create_directory(File("DIR.420"));
  Menu("A");
  h.Enter();
  h.Type("DIR");
  h.Enter();
  // The kind is still the source file from the attempt before, so Up is needed to go back to Data
  // File.
  h.Up();
  h.Enter();
  EXPECT_TRUE(h.Shows("Save file name : DIR.420"));
  // A directory of that name does not raise the overwrite warning, so Enter means Ok here. The
  // save then fails on the real disk.
  h.Enter();
  EXPECT_TRUE(h.Shows("Data file not saved."));
  h.Enter();
  EXPECT_TRUE(fs::is_directory(File("DIR.420")));
  EXPECT_EQ(h.program().model.DataFileName(), "RM640.420");
  EXPECT_EQ(DirNames(data), (std::vector<std::string>{"DIR.420", "RM640.420"}));
  h.Esc();
}

// A name is looked up without regard to case, and the spelling found on disk wins over the typed
// one. Otherwise a case-sensitive file system would end up with both abc.420 and ABC.420, and the
// overwrite warning would not appear.
TEST_F(Files, ANameDifferingOnlyInCaseIsTheFileThatExists) {
  Put("abc.420", ForeignDataFile());
  Put("rm640.420", ForeignDataFile());
  Program& p = h.program();
  // F4 with DataFileName RM640.420 finds rm640.420.
  h.F(4);
  EXPECT_TRUE(h.Shows("Warning over write !!"));
  EXPECT_TRUE(h.Shows("Save file name : rm640.420"));
  h.Type("O");
  EXPECT_TRUE(AtMainScreen());
  EXPECT_EQ(FileBytes(File("rm640.420")), EncodeDataFile(p.model));

  Menu("A");
  h.Enter();
  h.Type("ABC");
  h.Enter();
  h.Enter();
  EXPECT_TRUE(h.Shows("Warning over write !!"));
  EXPECT_TRUE(h.Shows("Save file name : abc.420"));
  h.Type("O");
  EXPECT_TRUE(AtMainScreen());
  EXPECT_EQ(FileBytes(File("abc.420")), EncodeDataFile(p.model));
  EXPECT_EQ(p.model.DataFileName(), "abc.420");
  EXPECT_EQ(DirNames(data), (std::vector<std::string>{"abc.420", "rm640.420"}));
}

// Files named on the command line need not be 8.3 names: the dialogs list them under a
// short name that loads, saves over and deletes the file itself.
TEST_F(Files, LongNamesAreListedUnderShortNamesThatReachTheFile) {
  Put("fleet-north-2027.420", ForeignDataFile());
  Put("a b.420", ForeignDataFile());
  Put("B.420", ForeignDataFile());
  Menu("L");
  h.Enter();
  // The short name drops the space, turns to capitals, keeps at most six characters and adds ~1:
  // "a b" gives AB~1 and "fleet-north-2027" gives FLEET-~1. B.420 already fits 8.3 and stays as it
  // is. The list is sorted by these short names.
  EXPECT_EQ(BrowserRow(0), "AB~1.420    ");
  EXPECT_EQ(BrowserRow(1), "B.420       ");
  EXPECT_EQ(BrowserRow(2), "FLEET-~1.420");
  h.Down();
  h.Down();
  h.Enter();
  EXPECT_TRUE(h.Shows("Load file name : FLEET-~1.420"));
  h.Enter();
  ASSERT_TRUE(AtMainScreen());
  Program& p = h.program();
  EXPECT_EQ(p.model.Variant(), kVariantF2) << "the long-named file was loaded";
  EXPECT_EQ(p.model.DataFileName(), "FLEET-~1.420");

  // F4 saves over the file itself, after the overwrite warning it is owed.
  p.model.InitSystem(5, kFormatTrunking);
  // System 6 was just set up, so the image differs from the loaded file. The comparison below can
  // then only hold if the save reached the long-named file.
  h.F(4);
  EXPECT_TRUE(h.Shows("Warning over write !!"));
  EXPECT_TRUE(h.Shows("Save file name : FLEET-~1.420"));
  h.Type("O");
  const std::vector<uint8_t> saved = FileBytes(File("fleet-north-2027.420"));
  ASSERT_EQ(saved.size(), 4614u);
  EXPECT_EQ(std::memcmp(saved.data() + 6, p.model.image.data(), kImageSize), 0);
  // No FLEET-~1.420 may appear beside the long name: the short name is only a label and not a file
  // to create.
  EXPECT_EQ(DirNames(data), (std::vector<std::string>{"B.420", "a b.420", "fleet-north-2027.420"}));

  // The same name again while the directory is unchanged; Delete removes the file.
  Menu("D");
  h.Enter();
  EXPECT_EQ(BrowserRow(0), "AB~1.420    ");
  h.Enter();
  EXPECT_TRUE(h.Shows("Delete file name : AB~1.420"));
  h.Type("O");
  EXPECT_EQ(DirNames(data), (std::vector<std::string>{"B.420", "fleet-north-2027.420"}));
}

// The file has its header but only 3000 of 4614 bytes. The length must be checked before the model
// is touched, or the data would be left half replaced.
TEST_F(Files, ShortDataFileIsRefusedAndTheDataStays) {
  std::vector<uint8_t> part = ForeignDataFile();
  part.resize(3000);
  Put("SHORT.420", part);
  Program& p = h.program();
  // Gives the model something that a fresh one does not have, so that an unwanted reset would show
  // as well as a partial load.
  p.model.InitSystem(5, kFormatConventional);
  const auto before = p.model.systemBlocks;
  const RadioImage imageBefore = p.model.image;
  Menu("L");
  h.Enter();
  h.Enter();
  h.Enter();
  EXPECT_TRUE(h.Shows("File is too short. Press any key."));
  h.Enter();
  EXPECT_EQ(BrowserRow(0), "SHORT.420   ") << "back in the browser";
  EXPECT_EQ(p.model.systemBlocks, before);
  EXPECT_EQ(p.model.image, imageBefore);
  EXPECT_EQ(p.model.DataFileName(), "RM640.420");
  h.Esc();
}

// Data and merge source must be of the same band. S.42S loads without a question because both are
// F1. F2.420 then conflicts with it, and accepting the load clears the source.
TEST_F(Files, LoadingAnotherBandAsksBeforeClearingTheSource) {
  Program& p = h.program();
  RadioModel src;
  src.MergeSource.fill(0x33);
  std::vector<uint8_t> sourceFile = EncodeSourceFile(src);  // band '1', as the data
  Put("S.42S", sourceFile);
  Put("F2.420", ForeignDataFile());
  Menu("L");
  h.Enter();
  h.Down();  // F2.420 sorts before S.42S
  h.Enter();
  h.Enter();
  ASSERT_EQ(p.model.SourceFileName(), "S.42S");
  Menu("L");
  h.Enter();
  h.Enter();  // F2.420
  h.Enter();
  EXPECT_TRUE(h.Shows("Source file data will be cleared."));
  h.Enter();  // Cancel is preselected
  EXPECT_TRUE(AtMainScreen()) << "a cancelled load still ends the command";
  EXPECT_EQ(p.model.Variant(), kVariantF1);
  EXPECT_EQ(p.model.SourceFileName(), "S.42S");
  Menu("L");
  h.Enter();
  h.Enter();
  h.Enter();
  h.Type("O");
  EXPECT_EQ(p.model.Variant(), kVariantF2);
  EXPECT_EQ(p.model.SourceFileName(), "RM640.42S");
  // The source was filled with 0x33, so 0xFF, the value of an empty record, shows that its bytes
  // were cleared and not only its name.
  EXPECT_EQ(p.model.MergeSource[0], 0xFF);
}

}  // namespace
}  // namespace rm::test

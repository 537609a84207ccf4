// Help on the whole program, headless: F1 on screens of different kinds, the climb up the
// index tree, the windows' keys, the full-screen viewer and the failures of loading.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "help/help_location.h"
#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// The frames are in code page 437, one byte per cell, so a string index is also a column offset.
// The index window is 34 columns wide from column 22, the topic window 44 from column 18. The
// narrow strip at the right holds the scroll arrows, in columns 54 and 60.
const std::string kIndexTop = "╔══════════════════════════════╤═╗"_cp;
const std::string kIndexRow = "║                              │ ║"_cp;
const std::string kTopicTop = "╔════════════════════════════════════════╤═╗"_cp;
const std::string kTopicRow = "║                                        │ ║"_cp;
const std::string kTopicBottom = "╚════════════════════════════════════════╧═╝"_cp;

// The lengths are picked for the tests: 45 lines fill two full-screen pages and part of a third,
// 10 lines fit on one, and 8 lines are two more than the topic window's six rows.
int LinesOf(int t) { return t == 0 ? 45 : t == 1 ? 10 : t == 70 ? 8 : 3; }

// Topic t: title "Title t", lines "t line k".
std::string FixtureBytes() {
  std::string s = "help fixture\r\n";
  for (int t = 0; t < 117; ++t) {
    // Appended as a character, because appending the literal "\0" would add nothing.
    s += '\0';
    s += "Title " + std::to_string(t) + "\r\n";
    for (int k = 0; k < LinesOf(t); ++k) s += std::to_string(t) + " line " + std::to_string(k) + "\r\n";
  }
  return s;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The help file in a directory of its own, found there through the data directory.
Options WithFixture(Harness& h) {
  std::filesystem::create_directory(h.dir.File("share"));
  WriteFile(h.dir.File("share/VRT58M.HLP"), FixtureBytes());
  Options o;
  o.dataDir = h.dir.File("share");
  return o;
}

// Replaces as many cells as text has, so the row keeps its width and the frame shows on around a
// title.
std::string Overlay(std::string base, size_t at, const std::string& text) {
  base.replace(at, text.size(), text);
  return base;
}

// s must not be longer than width: the subtraction is unsigned and would wrap to a huge count.
std::string Padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

// Cells as the display shows them: 0 and blank both read as blank.
std::string Shown(Harness& h, int col, int row, int len) {
  std::string s = h.Text(col, row, len);
  for (char& c : s)
    if (c == 0) c = ' ';
  return s;
}

// Compares whole cells, so a change of colour alone also counts as a difference.
bool SameCells(const Frame& a, const Frame& b) {
  for (int i = 0; i < kScreenCells; ++i)
    if (!(a.cells[i] == b.cells[i])) return false;
  return true;
}

// Compares only as many cells as text has, from column 2 of the bottom row; what follows them is
// not looked at.
void ExpectStatus(Harness& h, const std::string& text) {
  EXPECT_EQ(h.Text(2, 24, static_cast<int>(text.size())), text);
}

// The list has eight rows, 9 to 16. Column 24 of each is checked for its colour, so the test fails
// both when the wrong row is highlighted and when a second one is.
void ExpectIndex(Harness& h, const std::string& title, int selectedRow, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(Shown(h, 22, 8, 34), Overlay(kIndexTop, 2, title));
  const ColorRoles& r = h.program().screen.roles;
  for (int row = 9; row <= 16; ++row)
    EXPECT_EQ(h.Attr(24, row), row == selectedRow ? r.HighlightColor : r.HelpColor) << "row " << row;
}

// firstLine is the text line expected on row 9. Rows past the end of the topic must be blank:
// topic 48 has 3 lines, so rows 12 to 14 are compared with 38 spaces.
void ExpectTopicWindow(Harness& h, int t, int firstLine) {
  SCOPED_TRACE("topic " + std::to_string(t));
  EXPECT_EQ(Shown(h, 18, 8, 44), Overlay(kTopicTop, 2, "< Title " + std::to_string(t) + " >"));
  for (int i = 0; i < 6; ++i) {
    const int k = firstLine + i;
    std::string text = k < LinesOf(t) ? std::to_string(t) + " line " + std::to_string(k) : "";
    EXPECT_EQ(Shown(h, 20, 9 + i, 38), Padded(text, 38)) << "row " << 9 + i;
  }
  EXPECT_EQ(Shown(h, 18, 15, 44), kTopicBottom);
}

TEST(HelpViewer, F1OnTheMainScreenThenUpTheTree) {
  Harness h;
  h.StartAtMainScreen(WithFixture(h));
  const Frame before = h.Screen();
  h.F(1);
  ExpectTopicWindow(h, 48, 0);
  const ColorRoles& r = h.program().screen.roles;
  EXPECT_EQ(h.Attr(18, 8), r.HelpColor);
  // The window covers columns 18 to 61 and rows 8 to 15, so its shadow is looked for just outside,
  // in column 62 and on row 16.
  EXPECT_EQ(h.Attr(62, 9), r.ShadowColor);
  EXPECT_EQ(h.Attr(19, 16), r.ShadowColor);
  ExpectStatus(h, "↑↓:Move  F1:Help Index  Alt:Abort  Esc:Main"_cp);

  h.F(1);
  ExpectIndex(h, "< System Information Index >", 9, "the topic's own index, on its entry");
  EXPECT_EQ(Shown(h, 22, 9, 34), Overlay(kIndexRow, 2, Padded("System Information", 28)));
  EXPECT_EQ(Shown(h, 24, 11, 12), "Conventional");
  ExpectStatus(h, "↑↓,Space,F2:Move  Enter:Select  F1:Help Index  Alt:Abort  Esc:Main"_cp);
  // Entry n is on row 9 + n as long as the list has not scrolled, so entry 3 is on row 12. The
  // next step up splits 12 the same way: 12 mod 10 = 2 gives row 11.
  h.F(1);
  ExpectIndex(h, "< Edit Index >", 12, "123 / 10 = 12, on entry 123 mod 10 = 3");
  h.F(1);
  ExpectIndex(h, "< General Index >", 11, "then the General Index on Edit");
  ExpectStatus(h, "↑↓,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main"_cp);
  const Frame top = h.Screen();
  h.F(1);
  EXPECT_TRUE(SameCells(h.Screen(), top)) << "F1 in the General Index changes nothing";

  h.Esc();
  EXPECT_TRUE(SameCells(h.Screen(), before)) << "the screen under help comes back cell for cell";
}

TEST(HelpViewer, TopicSeventyClimbsToItsEntryAndScrolls) {
  Harness h;
  h.StartAtMainScreen(WithFixture(h));
  // As the trunking System Data window leaves them on its Block Decode row.
  h.program().keys.ScreenContext = 12310;
  // Set by hand, so that F1 opens topic 70 without a walk through the trunking screens.
  h.program().keys.HelpTopic = 70;
  h.F(1);
  ExpectTopicWindow(h, 70, 0);
  EXPECT_EQ(h.Char(60, 9), ' ');
  EXPECT_EQ(h.Char(60, 14), 0x1F) << "lines hidden below";
  h.Down();
  h.Down();
  // The third Down has no effect: with 8 lines and 6 rows, the first visible line can be 2 at
  // most.
  h.Down();
  ExpectTopicWindow(h, 70, 2);
  EXPECT_EQ(h.Char(60, 9), 0x1E);
  EXPECT_EQ(h.Char(60, 14), ' ');
  h.Home();
  ExpectTopicWindow(h, 70, 0);
  h.End();
  ExpectTopicWindow(h, 70, 2);

  h.F(1);
  // Entry 10 is on the last row because the list has scrolled by three: 9 + (10 - 3) = 16.
  ExpectIndex(h, "< System Index >", 16, "Block Decode ID's selected on the last row");
  EXPECT_EQ(Shown(h, 24, 9, 21), "Auto Telephone Search") << "the list shows entries 3 to 10";
  EXPECT_EQ(Shown(h, 24, 16, 17), "Block Decode ID's");
  EXPECT_EQ(h.Char(54, 9), 0x1E);
  EXPECT_EQ(h.Char(54, 16), ' ');
  h.F(1);
  ExpectIndex(h, "< Trunking Index >", 9, "then the Trunking Index on System");
  h.Esc();
}

TEST(HelpViewer, F1InTheSystemEditorsFollowsTheColumn) {
  Harness h;
  h.StartAtMainScreen(WithFixture(h));
  h.Space();  // system 1: format Trunking
  h.Down();
  h.Enter();
  h.Enter();  // open its editor, on the Encode ID of group 1
  // Taken before F1, to show later that help restores the editor under it.
  const Frame editor = h.Screen();
  h.F(1);
  ExpectTopicWindow(h, 51, 0);
  h.F(1);
  ExpectIndex(h, "< Group >", 9, "the trunking editor's index on Encode ID");
  h.AltTap();
  EXPECT_TRUE(SameCells(h.Screen(), editor)) << "Alt: the editor carries on, as it was";
  h.Right();
  h.Right();
  // Three columns to the right of Encode ID, the topic has moved from 51 to 54, so F1 depends on
  // the cursor's column and not just on the screen.
  h.Right();  // Pwr
  h.F(1);
  ExpectTopicWindow(h, 54, 0);
  // Unlike Alt, which closes only help, Esc also reaches the editor below.
  h.Esc();
  EXPECT_EQ(Shown(h, 14, 7, 8), "Trunking") << "Esc is passed on: the editor closed to the list";

  h.Down();  // system 2: Conventional
  h.Space();
  h.Down();
  h.Down();
  h.Enter();
  h.Enter();
  h.Right();  // TX frequency
  h.F(1);
  ExpectTopicWindow(h, 77, 0);
  h.F(1);
  ExpectIndex(h, "< Group Index >", 10, "the conventional editor's index on TX Frequency");
  h.AltTap();
}

// F1 as the key reader runs it, straight on a program that is not running its screens,
// so that nothing else sets the two numbers afterwards.
TEST(HelpViewer, HelpPutsBackBothNumbersAndPassesTheLeavingKey) {
  TempDir dir;
  WriteFile(dir.File("VRT58M.HLP"), FixtureBytes());
  // The help session reads its keys from the queue. The F1 that opens help is not among them,
  // since it is put into PendingKey directly; each f1 in the list is one step up from the topic
  // window.
  struct Case {
    const char* what;
    std::vector<KeyEvent> keys;
    KeyCode after;
  };
  // A key event carries a character and a scan code; F1 and Down have no character, so theirs is
  // 0. A tap of Alt is two modifier events, one with the flag set and one with it cleared.
  const KeyEvent f1{KeyEvent::Kind::Key, 0, 59, 0}, esc{KeyEvent::Kind::Key, 27, 1, 0},
      enter{KeyEvent::Kind::Key, 13, 28, 0}, down{KeyEvent::Kind::Key, 0, 80, 0},
      altDown{KeyEvent::Kind::Modifiers, 0, 0, kAltFlag}, altUp{KeyEvent::Kind::Modifiers, 0, 0, 0};
  const Case cases[] = {
      {"Esc in the topic window", {esc}, KEY_ESC},
      {"Alt after climbing two levels", {f1, f1, altDown, altUp}, KEY_HANDLED},
      {"Esc in a topic opened from an index", {f1, f1, down, enter, esc}, KEY_ESC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own fakes and its own program, so no key, page or loaded file carries
    // over. The fakes are declared before the program because Platform holds pointers to them, and
    // they must outlive it.
    FakeClock clock;
    FakeDisplay display;
    FakeKeyboard keyboard{clock};
    FaultyDisk disk;
    FakeShell shell;
    Platform platform{&display, &keyboard, &clock, &disk, &shell};
    keyboard.ThrowWhenStarved();
    Program p(platform, Options{});
    // This program never goes through its start-up here, so the test itself obtains the store and
    // sets the path and the file name. Without a store F1 would show nothing.
    p.help.ObtainStore();
    std::snprintf(p.HelpPath, sizeof p.HelpPath, "%s", dir.path().c_str());
    std::snprintf(p.HelpFileName, sizeof p.HelpFileName, "%s", "VRT58M.HLP");
    p.keys.ScreenContext = 12310;
    p.keys.HelpTopic = 70;
    for (const KeyEvent& k : c.keys) keyboard.Push(k);
    p.keys.PendingKey = KEY_F1;
    // Runs the whole help session, from the topic window to the leaving key, before it returns.
    p.keys.HotKeyDispatch();
    // A key left in the queue would mean that help had closed too early.
    EXPECT_EQ(keyboard.Pending(), 0u) << "every key was used";
    EXPECT_EQ(p.keys.ScreenContext, 12310);
    EXPECT_EQ(p.keys.HelpTopic, 70);
    // Esc stays pending, so that the screen below acts on it too; Alt is reported as handled and
    // goes no further.
    EXPECT_EQ(p.keys.PendingKey, c.after);
    // Held pages must be given back on each way out, also when help is left from two levels up.
    EXPECT_FALSE(p.screen.PageInUse(84) || p.screen.PageInUse(85) || p.screen.PageInUse(86)) << "no page left held";
  }
}

TEST(HelpViewer, IndexKeysEnterAndAltFromAPullDown) {
  Harness h;
  h.StartAtMainScreen(WithFixture(h));
  h.AltTap();
  h.Right();
  h.Right();
  h.Down();  // Edit, "Optional feature": its index
  const Frame pullDown = h.Screen();
  h.F(1);
  ExpectIndex(h, "< Optional Feature Index >", 9, "18 entries, the first selected");
  EXPECT_EQ(h.Char(54, 9), ' ');
  EXPECT_EQ(h.Char(54, 16), 0x1F);
  // Seven Downs reach the last row and the eighth scrolls by one: entry 8 is on row 16 and entry
  // 1, DTMF Encode, on row 9.
  for (int i = 0; i < 8; ++i) h.Down();
  ExpectIndex(h, "< Optional Feature Index >", 16, "Down past the last row scrolls");
  EXPECT_EQ(Shown(h, 24, 9, 11), "DTMF Encode");
  EXPECT_EQ(h.Char(54, 9), 0x1E);
  h.Space();
  EXPECT_EQ(Shown(h, 24, 16, 20), "S/A/B/C/Monitor Swit") << "Space moves down";
  // The selection goes from entry 9 to entry 8 while the list stays where it is, so the highlight
  // moves to row 15 and not back to 16.
  h.ShiftF(2);
  ExpectIndex(h, "< Optional Feature Index >", 15, "Shift+F2 moves up");
  // The last of the 18 entries is number 17, so the eight rows show entries 10 to 17.
  h.End();
  ExpectIndex(h, "< Optional Feature Index >", 16, "End");
  EXPECT_EQ(Shown(h, 24, 16, 18), "Selective Call LED");
  EXPECT_EQ(Shown(h, 24, 9, 11), "Knob Select");
  EXPECT_EQ(h.Char(54, 16), ' ');
  h.Down();
  EXPECT_EQ(Shown(h, 24, 16, 18), "Selective Call LED") << "stays on the last entry";
  h.Home();
  ExpectIndex(h, "< Optional Feature Index >", 9, "Home");
  h.Up();
  ExpectIndex(h, "< Optional Feature Index >", 9, "stays on the first entry");

  h.Enter();
  ExpectIndex(h, "< DTMF Decode Index >", 9, "Enter opens a lower index");
  h.Down();
  h.Enter();
  ExpectTopicWindow(h, 28, 0);
  // Topic 28 was opened from entry 1, and F1 returns to that entry on row 9 + 1 = 10, not to the
  // top of the list.
  h.F(1);
  ExpectIndex(h, "< DTMF Decode Index >", 10, "back on the topic's entry");
  h.F(1);
  ExpectIndex(h, "< Optional Feature Index >", 9, "1210 mod 10 = 0");
  h.Down();
  h.Down();
  h.Down();
  h.Enter();
  ExpectTopicWindow(h, 12, 0);
  h.AltTap();
  EXPECT_TRUE(SameCells(h.Screen(), pullDown)) << "Alt leaves help; the pull-down is as it was";
  h.Esc();
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ") << "the menu bar closed as usual";
}

TEST(HelpViewer, FullScreenTopicsFromTheHelpPullDown) {
  Harness h;
  h.StartAtMainScreen(WithFixture(h));
  h.AltTap();
  h.Left();
  const Frame pullDown = h.Screen();
  h.Enter();  // General help
  const std::string top = "╔═══< Title 0 >"_cp;
  EXPECT_EQ(h.Text(0, 1, static_cast<int>(top.size())), top);
  EXPECT_EQ(h.Text(79, 1, 1), "╗"_cp);
  EXPECT_EQ(h.Text(0, 23, 2), "╚═"_cp);
  // The dashes are 76 cells wide and the page mark starts at offset 34, which is screen column 36.
  auto separator = [](int page) { return Overlay(std::string(76, '-'), 34, "< " + std::to_string(page) + " >"); };
  // Rows 2 to 22 show 21 display lines, that is 20 text lines and the separator of their page.
  auto row = [&](int r) { return Shown(h, 2, r, 76); };
  EXPECT_EQ(row(2), Padded("0 line 0", 76));
  EXPECT_EQ(row(21), Padded("0 line 19", 76));
  EXPECT_EQ(row(22), separator(1));
  ExpectStatus(h, "↑↓:Move  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp);
  h.PgDn();
  EXPECT_EQ(row(2), Padded("0 line 20", 76));
  EXPECT_EQ(row(22), separator(2));
  ExpectStatus(h, "↑↓:Move  PgUp:Page Up  PgDn:Page Down  F5:Print  Alt:Abort  Esc:Main"_cp);
  h.PgDn();
  EXPECT_EQ(row(2), Padded("0 line 40", 76)) << "the last page starts at display line 42";
  EXPECT_EQ(row(6), Padded("0 line 44", 76));
  EXPECT_EQ(row(7), std::string(76, ' '));
  EXPECT_EQ(row(22), separator(3));
  // The status line offers only the page keys that lead somewhere: no PgUp on the first page, no
  // PgDn on the last and neither in a topic of one page.
  ExpectStatus(h, "↑↓:Move  PgUp:Page Up  F5:Print  Alt:Abort  Esc:Main"_cp);
  h.PgDn();
  h.Down();
  EXPECT_EQ(row(2), Padded("0 line 40", 76)) << "nothing beyond the last page";
  // The first display line goes from 42 to 41, which is the separator of page 2.
  h.Up();
  EXPECT_EQ(row(2), separator(2)) << "Up scrolls by one line";
  h.PgUp();
  EXPECT_EQ(row(2), Padded("0 line 20", 76)) << "PgUp goes to the start of the current page";
  h.PgUp();
  EXPECT_EQ(row(2), Padded("0 line 0", 76));
  h.End();
  EXPECT_EQ(row(2), Padded("0 line 40", 76));
  h.Home();
  EXPECT_EQ(row(2), Padded("0 line 0", 76));

  h.F(1);
  ExpectIndex(h, "< Help Index >", 9, "F1 in the viewer: the Help Index on General Help");
  h.Down();
  h.Enter();
  ExpectStatus(h, "↑↓:Move  F5:Print  Alt:Abort  Esc:Main"_cp);  // a topic of one page
  EXPECT_EQ(row(11), Padded("1 line 9", 76));
  h.F(1);
  ExpectIndex(h, "< Help Index >", 10, "the index again after F1");
  // Opens the viewer once more from the index, so that Alt has several levels to leave in one
  // step.
  h.Enter();
  h.AltTap();
  EXPECT_TRUE(SameCells(h.Screen(), pullDown)) << "Alt in a viewer leaves help";

  h.Down();
  h.Enter();  // Keyboard help
  EXPECT_EQ(row(2), Padded("1 line 0", 76));
  h.Esc();
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ") << "Esc goes back to the main screen";
}

TEST(HelpViewer, PrintingAFullScreenTopic) {
  Harness h;
  h.StartAtMainScreen(WithFixture(h));
  h.AltTap();
  h.Left();
  h.Enter();  // General help
  // Leaves the first page, so that the comparison after printing also shows that the position was
  // kept.
  h.PgDn();
  const Frame viewer = h.Screen();
  h.F(5);
  EXPECT_TRUE(h.Shows("Help file print out."));
  h.Enter();
  EXPECT_TRUE(h.Shows("Print out complete."));
  h.Enter();
  EXPECT_TRUE(SameCells(h.Screen(), viewer)) << "the viewer carries on where it was";
  ASSERT_EQ(h.printer.Jobs().size(), 1u);
  const std::string job = h.printer.Jobs()[0];
  // The title is indented by 8 and followed by an empty line, with LF CR as the line end.
  EXPECT_NE(job.find("        Title 0\n\r\n\r0 line 0\n\r"), std::string::npos);
  EXPECT_NE(job.find("0 line 44\n\r\f"), std::string::npos) << "45 lines on one page";
  EXPECT_EQ(job.find("-----"), std::string::npos) << "no separator lines";
  EXPECT_EQ(std::count(job.begin(), job.end(), '\f'), 1);

  h.F(5);
  h.Esc();  // Esc in the question: back to the main screen
  EXPECT_EQ(h.Text(0, 0, 8), "  File  ");
  // The count is still 1, so the question left with Esc printed nothing.
  EXPECT_EQ(h.printer.Jobs().size(), 1u);
}

// A disk whose reads of the help file fail with a chosen error, or that looks at the
// display while the help file is being read.
class HelpDisk : public FaultyDisk {
 public:
  explicit HelpDisk(FakeDisplay& display) : display_(display) {}
  // Only paths that end in the help file's name are watched; the program's other reads go straight
  // to the base class.
  DiskResult ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) override {
    // The length is checked first because size() - 10 would wrap for a shorter path, and compare
    // would then throw.
    if (path.size() < 10 || path.compare(path.size() - 10, 10, "VRT58M.HLP") != 0)
      return FaultyDisk::ReadFile(path, out, maxBytes);
    ++reads;
    // Taken before the read starts, so a wait message is found here only if the program has
    // already flushed it to the display. A later read overwrites the picture.
    seenWhileReading = display_.Flushed();
    if (readErrno == 0) return FaultyDisk::ReadFile(path, out, maxBytes);
    // A failed read hands back no bytes, and error is derived from err, so the two agree.
    out.clear();
    DiskResult r;
    r.ok = false;
    r.err = readErrno;
    r.error = ClassifyErrno(readErrno);
    return r;
  }
  int readErrno = 0;
  int reads = 0;
  Frame seenWhileReading{};

 private:
  FakeDisplay& display_;
};

// Searches a saved frame, where Harness can only look at the present screen. Each row is searched
// by itself, so a text that runs over two rows is not found.
bool FrameShows(const Frame& f, const std::string& text) {
  for (int r = 0; r < kScreenRows; ++r) {
    std::string row;
    for (int c = 0; c < kScreenCols; ++c) row += static_cast<char>(f.cells[r * kScreenCols + c].ch);
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(HelpLoading, FailuresShowTheirMessageAndTheNextF1TriesAgain) {
  struct Case {
    const char* what;
    // Prepares the fault before the program starts; dir already exists and is empty.
    std::function<void(Harness&, HelpDisk&, const std::string& dir)> arrange;
    const char* message;
  };
  const Case cases[] = {
      {"missing file", [](Harness&, HelpDisk&, const std::string&) {}, "Help file not found. Press any key."},
      {"empty file", [](Harness&, HelpDisk&, const std::string& d) { WriteFile(d + "/VRT58M.HLP", ""); },
       "Help file not found. Press any key."},
      {"Ctrl-Z first",
       [](Harness&, HelpDisk&, const std::string& d) { WriteFile(d + "/VRT58M.HLP", "\x1A" + FixtureBytes()); },
       "Help file not found. Press any key."},
      {"a directory of that name",
       [](Harness&, HelpDisk&, const std::string& d) { std::filesystem::create_directory(d + "/VRT58M.HLP"); },
       "Help file not found. Press any key."},
      {"a FIFO of that name",
       [](Harness&, HelpDisk&, const std::string& d) { ::mkfifo((d + "/VRT58M.HLP").c_str(), 0600); },
       "Help file not found. Press any key."},
      {"unreadable file",
       [](Harness&, HelpDisk& disk, const std::string& d) {
         WriteFile(d + "/VRT58M.HLP", FixtureBytes());
         // The file itself is complete, so the message can come only from the read error.
         disk.readErrno = EACCES;
       },
       "Write protect. Press any key."},
      {"no medium",
       [](Harness&, HelpDisk& disk, const std::string& d) {
         WriteFile(d + "/VRT58M.HLP", FixtureBytes());
         disk.readErrno = ENOMEDIUM;
       },
       "Disk not inserted. Press any key."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    HelpDisk disk(h.display);
    // Put in place before the start, so that the program gets this disk.
    h.platform.disk = &disk;
    const std::string dir = h.dir.File("help");
    std::filesystem::create_directory(dir);
    c.arrange(h, disk, dir);
    h.StartAtMainScreen();
    std::snprintf(h.program().HelpPath, sizeof h.program().HelpPath, "%s", dir.c_str());
    const Frame before = h.Screen();
    h.F(1);
    EXPECT_TRUE(h.Shows(c.message));
    h.Enter();  // any key
    EXPECT_TRUE(SameCells(h.Screen(), before)) << "help closed, the screen as it was";
    // The flag stays set after a failure, and that is what lets the next F1 load again.
    EXPECT_EQ(h.program().help.HelpNotLoaded, 1);

    // Put things right; the next F1 reads the file.
    disk.readErrno = 0;
    // Clears whatever the case left under that name, be it a file, a directory, a FIFO or nothing
    // at all.
    std::filesystem::remove_all(dir + "/VRT58M.HLP");
    WriteFile(dir + "/VRT58M.HLP", FixtureBytes());
    h.F(1);
    ExpectTopicWindow(h, 48, 0);
    EXPECT_TRUE(FrameShows(disk.seenWhileReading, "Please wait for loading"));
    EXPECT_TRUE(FrameShows(disk.seenWhileReading, "the Help file from disk."));
    h.Esc();
    // Counted after the first good load; the second F1 must take the text from the store without
    // another read.
    const int reads = disk.reads;
    h.F(1);
    EXPECT_EQ(disk.reads, reads) << "read once per run";
    h.Esc();
  }
}

TEST(HelpLoading, WithoutTheStoreF1ShowsNothing) {
  Harness h;
  h.StartAtMainScreen(WithFixture(h));
  // Released only after the start, so the help file is there to be found and just the memory for
  // it is missing.
  h.program().help.ReleaseStore();
  const Frame before = h.Screen();
  const int bells = h.Bells();
  h.F(1);
  EXPECT_TRUE(SameCells(h.Screen(), before));
  EXPECT_EQ(h.Bells(), bells) << "no message";
}

TEST(HelpLoading, FoundWithoutSetupUnlessThePathWasSet) {
  // The third argument tells whether the path is still the built-in one; only then are further
  // places added after it.
  const std::vector<std::string> builtIn = HelpFileCandidates(".", "VRT58M.HLP", true, "");
  ASSERT_GE(builtIn.size(), 2u);
  EXPECT_EQ(builtIn.front(), "./VRT58M.HLP");
  EXPECT_EQ(builtIn.back(), std::string(RM640_DATA_DIR) + "/VRT58M.HLP") << "the source tree's data/ comes last";
  EXPECT_EQ(HelpFileCandidates("/opt/help", "VRT58M.HLP", false, "").size(), 1u)
      << "a path the user set is used as it is";

  {
    Harness h;
    h.StartAtMainScreen();  // no settings, no data directory: the built-in places
    h.F(1);
    EXPECT_EQ(h.Text(20, 8, 22), "< System Information >") << "the shipped help file";
    EXPECT_EQ(h.program().help.FilePath(), std::string(RM640_DATA_DIR) + "/VRT58M.HLP");
    h.Esc();
  }
  {
    Harness h;
    h.StartAtMainScreen();
    // This directory has no help file. The message shows that the search does not go on to the
    // source tree's file once a path has been set.
    std::snprintf(h.program().HelpPath, sizeof h.program().HelpPath, "%s", h.dir.path().c_str());
    h.F(1);
    EXPECT_TRUE(h.Shows("Help file not found. Press any key."));
    h.Enter();
  }
}

}  // namespace
}  // namespace rm::test

// The real program in a pseudo-terminal in front of libvterm, told about the terminal the
// way a real one tells it: TERM with its terminfo entry, COLORTERM, and the window size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/run_program.h"
#include "support/harness.h"
#include "support/terminal_output.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

constexpr int kTimeoutMs = 5000;
const char* const kTitle = "VRT-58M RADIO PROGRAMMING SOFTWARE";

// The settings of a colour screen with the default colours (the title's text is bright
// white on blue).
void WriteColourSettings(const std::string& dir) {
  unsigned char record[80] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01, 0, 0};
  std::snprintf(reinterpret_cast<char*>(record + 12), 28, "A:\\VRT58M\\DATA");
  std::snprintf(reinterpret_cast<char*>(record + 40), 28, "A:\\VRT58M");
  std::ofstream(dir + "/VRT58M.BK", std::ios::binary).write(reinterpret_cast<char*>(record), sizeof record);
}

TEST(TerminalCapabilities, TwentyFourBitColourShowsTheVgaPalette) {
  struct Case {
    const char* colorterm;  // null: unset
    bool rgb;
  } cases[] = {{"truecolor", true}, {"24bit", true}, {nullptr, false}, {"256color", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorterm ? c.colorterm : "unset");
    TempDir dir;
    WriteColourSettings(dir.path());
    VtermTerminal::Options o;
    o.workDir = dir.path();
    if (c.colorterm) o.environment.push_back(std::string("COLORTERM=") + c.colorterm);
    VtermTerminal t(o);
    ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY)) << t.error();
    ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Text(3, 2, 12) == "Model Name :"; }, kTimeoutMs));
    VtermScreen& s = t.screen();
    if (c.rgb) {
      // The main screen's labels: bright white on blue, as VGA showed them.
      EXPECT_EQ(s.ForegroundRgb(3, 2), 0xFFFFFF);
      EXPECT_EQ(s.BackgroundRgb(3, 2), 0x0000AA);
      EXPECT_NE(t.output().find("48;2;0;0;170"), std::string::npos);
      EXPECT_EQ(t.output().find("\x1b[0;97;44m"), std::string::npos);
    } else {
      EXPECT_EQ(s.Foreground(3, 2), 15);
      EXPECT_EQ(s.Background(3, 2), 4);
      EXPECT_EQ(t.output().find(";2;0;0;170"), std::string::npos);
    }
  }
}

// GNU screen has no back-colour erase: given its terminfo entry, the program never erases
// in colour. A private entry (xterm's without bce) stands in for it here.
TEST(TerminalCapabilities, NoEraseWhereTheTerminfoEntryHasNoBce) {
  TempDir dir;
  const std::string terminfo = dir.File("terminfo");
  std::ofstream(dir.File("nobce.src")) << "rm640-nobce|xterm without back colour erase,\n\tbce@, use=xterm-256color,\n";
  const ProgramRun tic = RunProgram(dir.path(), {"-x", "-o", terminfo, dir.File("nobce.src")}, "/usr/bin/tic");
  ASSERT_EQ(tic.status, 0) << tic.err;
  struct Case {
    const char* term;
    bool erases;
  } cases[] = {{"rm640-nobce", false}, {"xterm-256color", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TempDir work;
    WriteColourSettings(work.path());
    VtermTerminal::Options o;
    o.workDir = work.path();
    o.term = c.term;
    o.environment.push_back("TERMINFO=" + terminfo);
    VtermTerminal t(o);
    ASSERT_TRUE(t.StartAtMainScreen(RM640_BINARY)) << t.error();
    ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Text(3, 2, 12) == "Model Name :"; }, kTimeoutMs));
    EXPECT_EQ(HasErase(t.output()), c.erases);
    EXPECT_EQ(t.screen().Background(40, 12), 4) << "the blanks still show blue";
  }
}

// An 80x24 terminal is asked to grow by one row; one that does shows the program, one
// that does not gets a notice that says how, and the program waits for the resize.
TEST(TerminalCapabilities, EightyByTwentyFourIsAskedToGrow) {
  for (const bool grows : {true, false}) {
    SCOPED_TRACE(grows ? "grows" : "refuses");
    TempDir dir;
    VtermTerminal::Options o;
    o.workDir = dir.path();
    o.rows = 24;
    o.allowResizeRequests = grows;
    VtermTerminal t(o);
    ASSERT_TRUE(t.Start(RM640_BINARY)) << t.error();
    if (grows) {
      EXPECT_TRUE(t.WaitForText(22, 5, kTitle, kTimeoutMs));
      EXPECT_NE(t.output().find("\x1b[8;25;80t"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(t.WaitForText(0, 0, "RM-640 needs a terminal of at least 80x25; this one is 80x24.", kTimeoutMs));
    EXPECT_NE(t.screen().Text(0, 1, 80).find("tmux set status off"), std::string::npos) << t.screen().Text(0, 1, 80);
    t.Resize(25, 80);
    EXPECT_TRUE(t.WaitForText(22, 5, kTitle, kTimeoutMs));
  }
}

}  // namespace
}  // namespace rm::test

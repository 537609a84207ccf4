/*
 * Checks how the 80-byte settings file VRT58M.BK is read at the start and written at the end, and
 * how the setup dialogs change the same values while the program runs. Record builds a file image
 * and WriteBytes puts it in the harness directory, which has to happen before the harness starts
 * the program. The tests then compare program fields, screen cells and the bytes on disk. The
 * dialog tests go in through OpenSetup, which works the menu bar by keys.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/posix_disk.h"
#include "screen/cp437_literal.h"
#include "support/harness.h"

namespace rm::test {
namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lays out the record: ten colours from 0, the mode at 10, the COM index at 11, and two 28-byte
// paths at 12 and 40; bytes 68 to 79 stay zero. A shorter path is followed by zeros, one of
// exactly 28 characters has no terminator, and a longer one is cut so that it cannot run into the
// next field.
std::vector<uint8_t> Record(uint8_t mode, uint8_t com, const std::string& data, const std::string& help) {
  std::vector<uint8_t> r(80, 0);
  const uint8_t colors[10] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01};
  std::memcpy(r.data(), colors, 10);
  // Replaces the 0x1F just copied, which is also the first colour of the default table, so that a
  // test can tell colours read from the file from the defaults.
  r[0] = 0x4F;
  r[10] = mode;
  r[11] = com;
  std::memcpy(r.data() + 12, data.data(), std::min<size_t>(28, data.size()));
  std::memcpy(r.data() + 40, help.data(), std::min<size_t>(28, help.size()));
  return r;
}

// Options under which COM2 exists: its device path names a file in the test directory.
Options WithCom2(Harness& h) {
  Options o;
  o.com2 = h.dir.File("ttyS1");
  WriteBytes(o.com2, {});
  return o;
}

TEST(Settings, RoundTripByteForByte) {
  Harness h;
  const std::string data28 = "/srv/radio/customer/data/abc";  // exactly 28 characters
  ASSERT_EQ(data28.size(), 28u);
  std::vector<uint8_t> original = Record(0, 1, data28, "/usr/share/rm640");
  WriteBytes(h.dir.File("VRT58M.BK"), original);
  h.StartAtMainScreen(WithCom2(h));
  Program& p = h.program();
  EXPECT_EQ(p.DisplayColorMode, 0);
  EXPECT_EQ(p.ComPortIndex, 1);
  // Building the string stops at a zero byte, so the field in memory needs a terminator of its own
  // although the file has none.
  EXPECT_EQ(std::string(p.DataPath), data28) << "28 characters without a terminator read back whole";
  EXPECT_STREQ(p.HelpPath, "/usr/share/rm640");
  EXPECT_EQ(p.screen.roles.BackColor, 0x4F) << "Color mode applies the table";
  EXPECT_EQ(h.Attr(3, 2), 0x4F);
  h.F(3);
  h.Enter();
  ASSERT_TRUE(h.Finished());
  EXPECT_EQ(FileBytes(h.dir.File("VRT58M.BK")), original);
}

TEST(Settings, ShortLongAndJunkFiles) {
  {
    Harness h;
    std::vector<uint8_t> r = Record(0, 0, "/data", "/help");
    // One byte short of a record: the mode stays 1 and the path ".", although the bytes that are
    // there hold 0 and "/data".
    r.resize(79);
    WriteBytes(h.dir.File("VRT58M.BK"), r);
    h.Start();
    EXPECT_EQ(h.program().DisplayColorMode, 1) << "79 bytes: nothing is taken";
    EXPECT_STREQ(h.program().DataPath, ".");
  }
  {
    Harness h;
    std::vector<uint8_t> r = Record(0, 0, "/data", "/help");
    r.resize(200, 0xAA);
    WriteBytes(h.dir.File("VRT58M.BK"), r);
    h.Start();
    EXPECT_EQ(h.program().DisplayColorMode, 0) << "a longer file gives its first 80 bytes";
    EXPECT_STREQ(h.program().DataPath, "/data");
  }
  {
    Harness h;
    // The same byte in each field: both paths fill their 28 bytes without a zero, and the COM
    // index is out of range. strlen giving 28 shows that the first path does not run on into the
    // second.
    WriteBytes(h.dir.File("VRT58M.BK"), std::vector<uint8_t>(80, 0xE7));
    h.Start();
    Program& p = h.program();
    EXPECT_EQ(p.DisplayColorMode, 0xE7) << "an odd mode byte counts as Color";
    EXPECT_EQ(p.ComPortIndex, 0) << "no COM2 here";
    EXPECT_EQ(std::strlen(p.DataPath), 28u);
    EXPECT_EQ(std::strlen(p.HelpPath), 28u);
    EXPECT_EQ(p.screen.roles.BackColor, 0xE7);
    h.Enter();
    EXPECT_EQ(h.Text(3, 2, 12), "Model Name :");
  }
}

TEST(Settings, MonochromeDisplayForcesBlackAndWhite) {
  Harness h;
  h.display.monochrome = true;
  // The record asks for mode 0 with 0x4F as its first colour; the display overrules both.
  WriteBytes(h.dir.File("VRT58M.BK"), Record(0, 0, ".", "."));
  h.Start();
  EXPECT_EQ(h.program().DisplayColorMode, 1);
  EXPECT_EQ(h.program().screen.roles.BackColor, 0x0F);
}

TEST(Settings, WriteFailureAtShutdownIsReported) {
  Harness h;
  h.StartAtMainScreen();
  // Set once the main screen is up, so that the failure falls on the save at exit.
  h.disk.readOnlyDir = h.dir.path();
  h.F(3);
  h.Enter();
  EXPECT_FALSE(h.Finished());
  EXPECT_TRUE(h.Shows("Write protect. Press any key."));
  h.Enter();
  EXPECT_TRUE(h.Finished());
  struct stat st;
  EXPECT_NE(stat(h.dir.File("VRT58M.BK").c_str(), &st), 0);
}

TEST(Settings, AHangUpDuringTheWriteWaitsUntilTheFileIsInPlace) {
  // The kernel's SIGHUP when the terminal closes comes in the middle of the write, just
  // before the rename: the program still dies of it, but only once the file is there.
  int path[2];
  // The pipe brings the name of the child's temporary directory to the parent, which has to look
  // into it after the child is dead.
  ASSERT_EQ(pipe(path), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // An ignored SIGHUP is inherited through fork and would let the child run on to _exit(0).
    signal(SIGHUP, SIG_DFL);
    Harness h;
    h.StartAtMainScreen();
    const std::string dir = h.dir.path();
    (void)!write(path[1], dir.data(), dir.size());
    close(path[1]);
    h.disk.beforeStep = [](SaveStep step) {
      if (step == SaveStep::Rename) raise(SIGHUP);  // at the thread that saves, as on the one of the program
    };
    h.program().settings.SaveSettings();
    _exit(0);
  }
  // With the parent's write end closed, read returns 0 if the child dies before writing, instead
  // of blocking.
  close(path[1]);
  char buffer[4096];
  const ssize_t n = read(path[0], buffer, sizeof buffer);
  close(path[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_GT(n, 0);
  const std::string dir(buffer, static_cast<size_t>(n));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
  struct stat st;
  EXPECT_EQ(stat((dir + "/VRT58M.BK").c_str(), &st), 0) << "no settings file";
  EXPECT_EQ(st.st_size, 80);
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_FALSE(IsTemporaryFileName(e.path().filename())) << e.path();
  // A child killed by a signal runs no destructors, so its directory is still there and is removed
  // here.
  std::filesystem::remove_all(dir);
}

// Opens the pull-down four places to the right of File and picks an entry by its letter: c for the
// COM port, d for the display colours, h for the help path.
void OpenSetup(Harness& h, const char* letter) {
  h.program().menus.index = 0;  // the menu bar remembers its pull-down; start from File
  h.AltTap();
  for (int i = 0; i < 4; ++i) h.Right();
  h.Type(letter);
}

TEST(ComPortDialog, NoCom2AndStepping) {
  {
    Harness h;
    h.StartAtMainScreen();
    OpenSetup(h, "c");
    EXPECT_TRUE(h.Shows("There is no COM2 port."));
    EXPECT_TRUE(h.Shows("COM1 port now selected."));
    h.Enter();
    EXPECT_EQ(h.program().ComPortIndex, 0);
  }
  {
    Harness h;
    h.StartAtMainScreen(WithCom2(h));
    OpenSetup(h, "c");
    EXPECT_EQ(h.Text(30, 8, 36), std::string("║       [ COM1 ]    [ COM2 ]       ║"_cp));
    EXPECT_EQ(h.Attr(40, 8), h.program().screen.roles.HighlightColor);
    // Three steps over two ports go COM2, COM1, COM2, so the end on COM2 also proves the wrap. Esc
    // then leaves with that choice kept.
    h.Space();
    h.Space();
    h.Space();
    EXPECT_EQ(h.Attr(52, 8), h.program().screen.roles.HighlightColor);
    h.Esc();
    EXPECT_EQ(h.program().ComPortIndex, 1);
  }
}

TEST(ColorEditor, SteppingDefaultsAndBlackAndWhite) {
  Harness h;
  h.StartAtMainScreen();
  Program& p = h.program();
  OpenSetup(h, "d");
  EXPECT_TRUE(h.Shows("Display Color Mode"));
  EXPECT_EQ(h.Attr(38, 8), p.screen.roles.HighlightColor) << "Black & White is the mode in use";
  h.Type("c");
  EXPECT_TRUE(h.Shows("Setup Display Color"));
  EXPECT_EQ(h.Text(55, 7, 9), "Blue     ");
  EXPECT_EQ(h.Attr(55, 7), 0x1F);
  // Each step raises the background, the high four bits, and leaves the foreground F alone: 0x1F
  // becomes 0x2F, and so on to 0x7F, which wraps to 0x0F.
  const uint8_t steps[] = {0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F, 0x0F};
  for (uint8_t expect : steps) {
    h.Space();
    EXPECT_EQ(p.screen.UserColors[0], expect);
  }
  EXPECT_EQ(h.Text(55, 7, 9), "Black    ");
  h.ShiftF(2);  // background 0 steps back to 7
  EXPECT_EQ(p.screen.UserColors[0], 0x7F);
  EXPECT_EQ(h.Text(55, 7, 9), "lightgray");
  h.Type("g");  // general message colour
  EXPECT_EQ(p.keys.HelpTopic, 112);
  h.Space();
  EXPECT_EQ(p.screen.UserColors[5], 0x5E);
  EXPECT_EQ(p.screen.roles.ErrorColor, 0x5E);
  h.F(10);
  EXPECT_EQ(p.screen.UserColors[0], 0x1F);
  EXPECT_EQ(p.screen.UserColors[5], 0x4E);
  // Entry 5 is still the selected one after F10, so this step turns its restored 0x4E into 0x5E
  // and leaves entry 0 at 0x1F. The checks after Esc rely on both values.
  h.Space();
  h.Esc();
  EXPECT_EQ(p.DisplayColorMode, 0);
  EXPECT_EQ(h.Attr(3, 2), 0x1F) << "the main screen shows the new colours";
  // Black & White keeps the table for a later return to Color.
  OpenSetup(h, "d");
  h.Type("b");
  EXPECT_EQ(p.DisplayColorMode, 1);
  EXPECT_EQ(p.screen.UserColors[5], 0x5E);
  EXPECT_EQ(p.screen.roles.BackColor, 0x0F);
}

TEST(HelpPathDialog, NeedsTheHelpFile) {
  Harness h;
  h.StartAtMainScreen();
  Program& p = h.program();
  mkdir(h.dir.File("Help").c_str(), 0755);
  OpenSetup(h, "h");
  EXPECT_EQ(h.Text(12, 9, 21), std::string("║     Drive & Path : "_cp));
  h.Type(h.dir.File("Help"));
  h.Enter();
  EXPECT_TRUE(h.Shows("File not found. Press any key."));
  h.Enter();
  EXPECT_STREQ(p.HelpPath, ".");
  // With the file in place, the same entry that was refused above is accepted.
  WriteBytes(h.dir.File("Help/VRT58M.HLP"), {'x', 0});
  h.Type(h.dir.File("Help"));
  h.Enter();
  // The path field holds 28 characters, so the expected value is cut to that length too.
  EXPECT_EQ(std::string(p.HelpPath), h.dir.File("Help").substr(0, 28));
}

TEST(HelpPathDialog, KeepsItsHelpLineAfterAnErrorBox) {
  Harness h;
  h.StartAtMainScreen();
  mkdir(h.dir.File("Help").c_str(), 0755);
  OpenSetup(h, "h");
  h.Type(h.dir.File("Help"));
  h.Enter();
  ASSERT_TRUE(h.Shows("File not found. Press any key."));
  h.Enter();
  h.Type("x");  // editing again
  EXPECT_EQ(h.Text(2, 24, 32), "Enter:Input  Alt:Abort  Esc:Main");
  EXPECT_FALSE(h.Shows("Error !!")) << "the box is drawn over what was under it, not over the error";
  EXPECT_EQ(h.Text(12, 9, 21), std::string("║     Drive & Path : "_cp));
}

}  // namespace
}  // namespace rm::test

// The real program in a pseudo-terminal in front of libvterm: what it shows, and the
// terminal it leaves behind on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

// Longest wait, in milliseconds, for something that is expected to happen. The two checks that the
// program does not exit wait 300 ms instead.
constexpr int kTimeoutMs = 5000;
// The title is 34 characters long, which is why the checks that it has gone read 34 cells from
// column 22 of row 5. If the text changes, those lengths must change with it.
const char* const kTitle = "VRT-58M RADIO PROGRAMMING SOFTWARE";

// Each test runs in a fresh directory that is also the program's working directory, so there is no
// settings file unless the test writes one or the program saves one.
class TerminalRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/rm640-term-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Returned by value, so that a test can change its copy (kitty keyboard, held replies, file-size
  // limit, window size) before it constructs the terminal from it.
  VtermTerminal::Options Opts() const {
    VtermTerminal::Options o;
    o.workDir = dir_;
    return o;
  }

  // Start the program and wait for its title screen.
  void StartAtTitle(VtermTerminal& t) {
    ASSERT_TRUE(t.Start(RM640_BINARY)) << t.error();
    ASSERT_TRUE(t.WaitForText(22, 5, kTitle, kTimeoutMs)) << "no title screen";
  }

  // Call this once the program has ended. It checks three things: the emulator's state, the line
  // settings against those taken before, and the order of the sequences in the whole output.
  static void ExpectRestored(VtermTerminal& t) {
    VtermScreen& s = t.screen();
    EXPECT_FALSE(s.AltScreen());
    EXPECT_TRUE(s.CursorVisible());
    const termios now = t.Attributes();
    const termios& before = t.AttributesBefore();
    // These three are tested by name because the comparison with the earlier settings would also
    // pass if both were raw.
    EXPECT_NE(now.c_lflag & ICANON, 0u);
    EXPECT_NE(now.c_lflag & ECHO, 0u);
    EXPECT_NE(now.c_lflag & ISIG, 0u);
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_oflag, before.c_oflag);
    EXPECT_EQ(now.c_cflag, before.c_cflag);
    EXPECT_EQ(now.c_lflag, before.c_lflag);
    EXPECT_EQ(now.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(now.c_cc[VTIME], before.c_cc[VTIME]);
    // Autowrap back on, alternate screen left last.
    const std::string& out = t.output();
    const size_t leave = out.rfind("\x1b[?1049l");
    // npos is the largest size_t, so without this check a missing leave sequence would pass the
    // comparison below. A missing enter sequence fails it for the same reason.
    ASSERT_NE(leave, std::string::npos);
    EXPECT_GT(leave, out.rfind("\x1b[?1049h"));
    EXPECT_NE(out.rfind("\x1b[?7h"), std::string::npos);
  }

  // Leave the title screen, then F3 and Enter: the exit confirmation.
  static void ExitThroughDialog(VtermTerminal& t, const std::string& anyKey, const std::string& f3,
                                const std::string& enter) {
    t.Send(anyKey);
    // F3 may go out only after the title has gone, since the title screen takes any key as the one
    // that dismisses it.
    ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Text(22, 5, 34) != kTitle; }, kTimeoutMs));
    t.Send(f3);
    ASSERT_TRUE(t.WaitForText(31, 10, "Return to DOS !", kTimeoutMs)) << "no exit dialog";
    // Returns without waiting for the exit, because a failed save of the settings puts a message
    // in between.
    t.Send(enter);
  }

  std::string dir_;
};

TEST_F(TerminalRestoreTest, TitleScreenGlyphsAndColours) {
  VtermTerminal t(Opts());
  StartAtTitle(t);
  VtermScreen& s = t.screen();
  EXPECT_TRUE(s.AltScreen());
  EXPECT_FALSE(s.CursorVisible());
  // The corners at columns 0 and 79 and rows 0 and 24 show that the frame fills exactly 80x25.
  EXPECT_EQ(s.Glyph(0, 0), U'╔');
  EXPECT_EQ(s.Glyph(1, 0), U'═');
  EXPECT_EQ(s.Glyph(79, 0), U'╗');
  EXPECT_EQ(s.Glyph(0, 12), U'║');
  EXPECT_EQ(s.Glyph(0, 24), U'╚');
  EXPECT_EQ(s.Glyph(79, 24), U'╝');
  // Without a settings file the program starts in Black & White: 0Fh, bright
  // white on black.
  EXPECT_EQ(s.Foreground(22, 5), 15);
  EXPECT_EQ(s.Background(22, 5), 0);
  EXPECT_EQ(s.Background(0, 0), 0);
}

TEST_F(TerminalRestoreTest, ColourModeShowsPcBlueAsAnsiBlue) {
  // Settings file in Color mode with the default colours: BackColor 1Fh.
  unsigned char record[80] = {0x1F, 0x6F, 0x5F, 0x2F, 0x3F, 0x4E, 0x7F, 0x7F, 0x0E, 0x01, 0, 0};
  // Two text fields of 28 bytes each, at 12 to 39 and 40 to 67. The initializer leaves the rest of
  // the 80 bytes zero.
  std::snprintf(reinterpret_cast<char*>(record + 12), 28, "A:\\VRT58M\\DATA");
  std::snprintf(reinterpret_cast<char*>(record + 40), 28, "A:\\VRT58M");
  FILE* f = std::fopen((dir_ + "/VRT58M.BK").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(record, 1, sizeof(record), f), sizeof(record));
  // The 80 bytes may sit in the stdio buffer until the close, so the file must be closed before
  // the program starts and reads it.
  std::fclose(f);

  VtermTerminal t(Opts());
  StartAtTitle(t);
  // Attribute 1Fh splits into foreground 15 and background 1.
  EXPECT_EQ(t.screen().Foreground(22, 5), 15);
  EXPECT_EQ(t.screen().Background(22, 5), 4);  // PC 1 blue is ANSI 4
  EXPECT_EQ(t.screen().Background(40, 15), 4);
}

TEST_F(TerminalRestoreTest, NormalExitRestoresTerminal) {
  VtermTerminal t(Opts());
  StartAtTitle(t);
  ExitThroughDialog(t, "x", "\x1bOR", "\r");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status));
  EXPECT_TRUE(WIFEXITED(status));
  ExpectRestored(t);
}

TEST_F(TerminalRestoreTest, KittyProtocolPushedAndPopped) {
  VtermTerminal::Options o = Opts();
  o.kittyKeyboard = true;
  VtermTerminal t(o);
  StartAtTitle(t);
  // The flags are pushed when the answer arrives, which may be after the first frame.
  ASSERT_TRUE(t.WaitUntil([&] { return t.output().find("\x1b[>27u") != std::string::npos; }, kTimeoutMs));
  // Keys as a kitty terminal reports them: x, F3, Enter (press and release).
  ExitThroughDialog(t, "\x1b[120u\x1b[120;1:3u", "\x1b[13~\x1b[13;1:3~", "\x1b[13u");
  ASSERT_TRUE(t.WaitExit(kTimeoutMs));
  ExpectRestored(t);
  const std::string& out = t.output();
  const size_t pop = out.rfind("\x1b[<u");
  ASSERT_NE(pop, std::string::npos);
  // Kitty keeps separate flag stacks for the main and the alternate screen, so a pop sent after
  // leaving would miss the flags pushed here.
  EXPECT_LT(pop, out.rfind("\x1b[?1049l"));  // popped while still on the alternate screen
}

TEST_F(TerminalRestoreTest, FirstFrameComesBeforeTheAnswerAndKittyIsSwitchedOnWhenItArrives) {
  VtermTerminal::Options o = Opts();
  o.kittyKeyboard = true;
  o.holdReplies = true;
  VtermTerminal t(o);
  StartAtTitle(t);  // drawn while the start-up queries are still unanswered
  // Has to be checked before the replies are released, because the push is expected right after
  // that.
  EXPECT_EQ(t.output().find("\x1b[>27u"), std::string::npos);
  t.ReleaseReplies();
  ASSERT_TRUE(t.WaitUntil([&] { return t.output().find("\x1b[>27u") != std::string::npos; }, kTimeoutMs))
      << "the late answer did not switch the kitty protocol on";
  ExitThroughDialog(t, "\x1b[120u\x1b[120;1:3u", "\x1b[13~\x1b[13;1:3~", "\x1b[13u");
  ASSERT_TRUE(t.WaitExit(kTimeoutMs));
  ExpectRestored(t);
  const std::string& out = t.output();
  const size_t pop = out.rfind("\x1b[<u");
  ASSERT_NE(pop, std::string::npos);
  EXPECT_LT(pop, out.rfind("\x1b[?1049l"));
}

TEST_F(TerminalRestoreTest, SigtermRestoresTerminal) {
  VtermTerminal t(Opts());
  StartAtTitle(t);
  t.Signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status));
  // The program must restore the terminal and still die of the signal, so that its parent sees the
  // true cause and not an ordinary exit.
  EXPECT_TRUE(WIFSIGNALED(status));
  // WTERMSIG has a meaning only for a process that a signal ended.
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
  }
  ExpectRestored(t);
}

TEST_F(TerminalRestoreTest, CtrlCIsAKeyButSigintRestores) {
  VtermTerminal t(Opts());
  StartAtTitle(t);
  t.Send("\x03");  // leaves the title screen like any key, and kills nothing
  ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Text(22, 5, 34) != kTitle; }, kTimeoutMs));
  // The title has already gone, so the byte was read as a key; the quiet 300 ms show that it did
  // not become a SIGINT as well.
  EXPECT_FALSE(t.WaitExit(300));
  t.Signal(SIGINT);
  int status = 0;
  ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status));
  EXPECT_TRUE(WIFSIGNALED(status));
  ExpectRestored(t);
}

TEST_F(TerminalRestoreTest, FatalSignalRestoresTerminal) {
  VtermTerminal t(Opts());
  StartAtTitle(t);
  t.Signal(SIGSEGV);
  int status = 0;
  ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status));
  EXPECT_TRUE(WIFSIGNALED(status));
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  }
  ExpectRestored(t);
}

TEST_F(TerminalRestoreTest, GoToDosHandsTheTerminalToAShellAndBack) {
  VtermTerminal t(Opts());
  StartAtTitle(t);
  t.Send("x");
  ASSERT_TRUE(t.WaitForText(2, 0, "File", kTimeoutMs)) << "no main screen";
  t.Send("\x1b[24~");  // F12: Alt pressed and released, the menu bar opens
  ASSERT_TRUE(t.WaitForText(2, 10, "Go to dos", kTimeoutMs)) << "no File pull-down";
  t.Send("g");
  // Leaving the alternate screen is the sign that the shell is taking over. Typed earlier, "exit"
  // could reach the program as keys.
  ASSERT_TRUE(t.WaitUntil([&] { return !t.screen().AltScreen(); }, kTimeoutMs));
  EXPECT_TRUE(t.screen().CursorVisible());
  t.Send("exit\r");
  ASSERT_TRUE(t.WaitUntil([&] { return t.screen().AltScreen(); }, kTimeoutMs));
  ASSERT_TRUE(t.WaitForText(2, 0, "File", kTimeoutMs)) << "screen not given back";
  t.Send("\x1bOR");
  ASSERT_TRUE(t.WaitForText(31, 10, "Return to DOS !", kTimeoutMs));
  t.Send("\r");
  ASSERT_TRUE(t.WaitExit(kTimeoutMs));
  // The output now holds two enter and leave pairs. The last leave must follow the last enter, so
  // the one sent for the shell does not satisfy the check.
  ExpectRestored(t);
}

TEST_F(TerminalRestoreTest, EverySignalThatWouldEndTheProgramPutsTheTerminalBackFirst) {
  // The signals whose default action ends a process on Linux, without SIGKILL, which cannot be
  // caught, and without SIGPIPE and SIGXFSZ, which the next test covers. Three values stand for
  // the real-time range: both ends and one between.
  const int signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,  SIGABRT,      SIGBUS,  SIGFPE,
                         SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM, SIGTERM,  SIGSTKFLT,    SIGXCPU, SIGVTALRM,
                         SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMIN + 7, SIGRTMAX};
  for (const int sig : signals) {
    SCOPED_TRACE(std::string("signal ") + std::to_string(sig) + " " + strsignal(sig));
    VtermTerminal::Options o = Opts();
    o.kittyKeyboard = true;
    VtermTerminal t(o);
    StartAtTitle(t);
    // The signal must arrive while the flags are pushed, or there would be nothing to pop.
    ASSERT_TRUE(t.WaitUntil([&] { return t.output().find("\x1b[>27u") != std::string::npos; }, kTimeoutMs));
    t.Signal(sig);
    int status = 0;
    ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status));
    EXPECT_TRUE(WIFSIGNALED(status));
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), sig);
    }
    ExpectRestored(t);
    const std::string& out = t.output();
    const size_t pop = out.rfind("\x1b[<u");
    ASSERT_NE(pop, std::string::npos) << "kitty flags left pushed";
    EXPECT_GT(pop, out.rfind("\x1b[>27u"));
    EXPECT_LT(pop, out.rfind("\x1b[?1049l"));
  }
}

TEST_F(TerminalRestoreTest, BrokenPipeAndFileSizeSignalsDoNotEndTheProgram) {
  VtermTerminal t(Opts());
  StartAtTitle(t);
  t.Signal(SIGPIPE);
  t.Signal(SIGXFSZ);
  EXPECT_FALSE(t.WaitExit(300));
  // Leaving through the dialog shows that the program still answers keys after both signals, not
  // merely that its process exists.
  ExitThroughDialog(t, "x", "\x1bOR", "\r");
  int status = -1;
  ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status));
  EXPECT_TRUE(WIFEXITED(status));
  ExpectRestored(t);
}

// The settings file written at the exit is 80 bytes; with a smaller file-size limit the
// write fails and is reported, instead of the limit's signal killing the program.
TEST_F(TerminalRestoreTest, AWritePastTheFileSizeLimitIsReportedNotFatal) {
  VtermTerminal::Options o = Opts();
  // Half of the 80-byte record, so the save cannot complete.
  o.fileSizeLimit = 40;
  VtermTerminal t(o);
  StartAtTitle(t);
  ExitThroughDialog(t, "x", "\x1bOR", "\r");
  ASSERT_TRUE(t.WaitForTextAnywhere("Settings file not saved.", kTimeoutMs));
  EXPECT_TRUE(t.Running());
  t.Send("x");
  int status = -1;
  ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status));
  EXPECT_TRUE(WIFEXITED(status));
  ExpectRestored(t);
}

// Under nohup the hang-up signal is ignored: the program learns that its terminal has
// gone from the read, and ends all the same, writing its settings on the way.
TEST_F(TerminalRestoreTest, TerminalClosedUnderNohupEndsTheProgramAndWritesTheSettings) {
  VtermTerminal t(Opts());
  // nohup replaces itself with the program, so the exit status below is the program's own.
  ASSERT_TRUE(t.Start("/usr/bin/nohup", {RM640_BINARY})) << t.error();
  ASSERT_TRUE(t.WaitForText(22, 5, kTitle, kTimeoutMs)) << "no title screen";
  t.Send("x");
  ASSERT_TRUE(t.WaitForText(2, 0, "File", kTimeoutMs)) << "no main screen";
  // No file yet, so the one found at the end was written after the terminal closed.
  ASSERT_FALSE(std::filesystem::exists(dir_ + "/VRT58M.BK"));
  t.Close();
  int status = 0;
  ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status)) << "still running without a terminal";
  EXPECT_TRUE(WIFSIGNALED(status));
  if (WIFSIGNALED(status)) {
    // An ignored signal cannot end a process, so dying of SIGHUP here means that the program first
    // gave it back its default action.
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
  }
  std::error_code ec;
  // With an error code a missing file gives the largest value instead of an exception, and the
  // comparison simply fails.
  EXPECT_EQ(std::filesystem::file_size(dir_ + "/VRT58M.BK", ec), 80u);
}

TEST_F(TerminalRestoreTest, SmallTerminalShowsNoticeUntilResized) {
  VtermTerminal::Options o = Opts();
  o.rows = 20;
  o.cols = 60;
  VtermTerminal t(o);
  ASSERT_TRUE(t.Start(RM640_BINARY)) << t.error();
  ASSERT_TRUE(t.WaitForText(0, 0, "RM-640 needs a terminal of at least 80x25;", kTimeoutMs));
  // The whole notice, "RM-640 needs a terminal of at least 80x25; this one is 60x20.", has 61
  // characters, one more than the row holds, so the size may stand on either of the first two
  // rows.
  EXPECT_TRUE(t.WaitUntil(
      [&] {
        return t.screen().Text(0, 0, 60).find("60x20") != std::string::npos ||
               t.screen().Text(0, 1, 60).find("60x20") != std::string::npos;
      },
      kTimeoutMs));
  // Rows come first here, while the notice names columns first.
  t.Resize(25, 80);
  EXPECT_TRUE(t.WaitForText(22, 5, kTitle, kTimeoutMs));
  EXPECT_EQ(t.screen().Glyph(0, 0), U'╔');
}

}  // namespace
}  // namespace rm::test

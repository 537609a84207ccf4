// The real program in a pseudo-terminal, on the real file system, with what a hostile or
// unlucky directory holds: FIFOs in place of files, a file-size limit, kills in the middle
// of saves, a data file that is a symbolic link.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/posix_disk.h"
#include "support/harness.h"
#include "support/vterm_terminal.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 5000;
const char* const kTitle = "VRT-58M RADIO PROGRAMMING SOFTWARE";
const char* const kF4 = "\x1bOS";
const char* const kF3 = "\x1bOR";
const char* const kF12 = "\x1b[24~";  // Alt alone: the menu bar

void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (IsTemporaryFileName(e.path().filename().string())) found.push_back(e.path().filename().string());
  return found;
}

bool Shows(VtermTerminal& t, const std::string& text) {
  for (int row = 0; row < 25; ++row)
    if (t.screen().Text(0, row, 80).find(text) != std::string::npos) return true;
  return false;
}

bool WaitShows(VtermTerminal& t, const std::string& text) {
  return t.WaitUntil([&] { return Shows(t, text); }, kTimeoutMs);
}

bool AtMainScreen(VtermTerminal& t) { return t.screen().Text(3, 2, 12) == "Model Name :"; }

class RealDiskSession : public ::testing::Test {
 protected:
  VtermTerminal::Options Opts() const {
    VtermTerminal::Options o;
    o.workDir = dir.path();
    return o;
  }
  // Start (the binary, or a program that runs it), wait for the title, go on to the main
  // screen.
  static void StartAtMain(VtermTerminal& t, const std::string& binary = RM640_BINARY,
                          const std::vector<std::string>& args = {}) {
    ASSERT_TRUE(t.Start(binary, args)) << t.error();
    ASSERT_TRUE(t.WaitForText(22, 5, kTitle, kTimeoutMs)) << "no title screen";
    t.Send("x");
    ASSERT_TRUE(t.WaitUntil([&] { return AtMainScreen(t); }, kTimeoutMs)) << "no main screen";
  }
  static void Exit(VtermTerminal& t) {
    t.Send(kF3);
    ASSERT_TRUE(WaitShows(t, "Return to DOS !"));
    t.Send("\r");
    int status = -1;
    ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status)) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  TempDir dir;
  const std::vector<uint8_t> old = std::vector<uint8_t>(4614, 0x11);
};

TEST_F(RealDiskSession, FifosWhereFilesAreExpectedNeverBlock) {
  ASSERT_EQ(mkfifo(dir.File("rm640.conf").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(dir.File("VRT58M.BK").c_str(), 0644), 0);
  {
    VtermTerminal t(Opts());
    ASSERT_TRUE(t.Start(RM640_BINARY, {"--version"})) << t.error();
    int status = -1;
    ASSERT_TRUE(t.WaitExit(kTimeoutMs, &status)) << "--version hangs on the configuration FIFO";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(t.output().find("rm640 "), std::string::npos);
  }

  Put(dir.File("X.420"), old);
  VtermTerminal t(Opts());
  ASSERT_TRUE(t.Start(RM640_BINARY)) << t.error();
  ASSERT_TRUE(t.WaitForText(22, 5, kTitle, kTimeoutMs)) << "start-up hangs on the FIFOs";
  EXPECT_NE(t.output().find("rm640.conf: cannot be read, ignored"), std::string::npos);
  EXPECT_EQ(t.screen().Background(22, 5), 0) << "Black & White, as without a settings file";
  t.Send("x");
  ASSERT_TRUE(t.WaitUntil([&] { return AtMainScreen(t); }, kTimeoutMs));

  // A listed data file is swapped for a FIFO before Ok.
  t.Send(kF12);
  ASSERT_TRUE(WaitShows(t, "Go to dos"));
  t.Send("l");
  ASSERT_TRUE(WaitShows(t, "Drive & Path :"));
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(59, 9, "X.420", kTimeoutMs)) << "no browser";
  t.Send("\r");
  ASSERT_TRUE(WaitShows(t, "Load file name : X.420"));
  ASSERT_EQ(unlink(dir.File("X.420").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("X.420").c_str(), 0644), 0);
  t.Send("\r");
  // A program stuck in the open would never see the Esc.
  t.Send("\x1b");
  ASSERT_TRUE(t.WaitUntil([&] { return AtMainScreen(t) && !Shows(t, "Please wait"); }, kTimeoutMs))
      << "the load hangs on the FIFO";
  Exit(t);
}

TEST_F(RealDiskSession, FileSizeLimitGivesAnErrorBoxAndKeepsTheOldFile) {
  Put(dir.File("RM640.420"), old);
  VtermTerminal t(Opts());
  // The program ignores SIGXFSZ: a write past the limit fails with EFBIG instead of
  // ending the process.
  StartAtMain(t, "/usr/bin/prlimit", {"--fsize=4096", RM640_BINARY});
  t.Send(kF4);
  ASSERT_TRUE(WaitShows(t, "Warning over write !!"));
  t.Send("O");
  ASSERT_TRUE(WaitShows(t, "Data file not saved.")) << "the failed save is silent";
  EXPECT_TRUE(Shows(t, "Press any key."));
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return AtMainScreen(t) && !Shows(t, "not saved"); }, kTimeoutMs));
  EXPECT_EQ(FileBytes(dir.File("RM640.420")), old);
  EXPECT_TRUE(Temporaries(dir.path()).empty());
  Exit(t);
}

TEST_F(RealDiskSession, KillsDuringSavesLeaveNoTemporaryFileAfterTheNextSave) {
  Put(dir.File("RM640.420"), old);
  // Saves queued up; each run is killed a few milliseconds into the first of them.
  // Bounded in kills and in time.
  std::string burst;
  for (int i = 0; i < 20; ++i) burst += std::string(kF4) + "O";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0;
  int leftByKills = 0;
  for (; kills < 30 && std::chrono::steady_clock::now() < end; ++kills) {
    VtermTerminal t(Opts());
    StartAtMain(t);
    t.Send(burst);
    // The save starts as the overwrite warning's second beep sounds (Ok is already
    // typed) and lasts a few milliseconds: aim the kill into it.
    ASSERT_TRUE(t.WaitUntil([&] { return std::count(t.output().begin(), t.output().end(), '\a') >= 2; }, kTimeoutMs));
    usleep(static_cast<useconds_t>((kills * 397) % 4000));
    t.Signal(SIGKILL);
    ASSERT_TRUE(t.WaitExit(kTimeoutMs));
    // The first save of each run removes what the kill before left.
    const size_t left = Temporaries(dir.path()).size();
    ASSERT_LE(left, 1u) << "temporary files of killed saves pile up";
    leftByKills += static_cast<int>(left);
    const std::vector<uint8_t> now = FileBytes(dir.File("RM640.420"));
    ASSERT_EQ(now.size(), 4614u) << "a kill left a half-written data file";
    ASSERT_TRUE(now == old || std::equal(now.begin(), now.begin() + 4, "R640"));
  }
  std::printf("%d kills during saves; %d temporary files found after them\n", kills, leftByKills);
  // As a kill between creating the temporary file and the rename leaves it.
  Put(dir.File(".rm640-Zz9Zz9"), {1, 2});

  VtermTerminal t(Opts());
  StartAtMain(t);
  t.Send(kF4);
  ASSERT_TRUE(WaitShows(t, "Warning over write !!"));
  t.Send("O");
  ASSERT_TRUE(t.WaitUntil([&] { return !Shows(t, "Warning over write !!"); }, kTimeoutMs));
  Exit(t);
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
  const std::vector<uint8_t> saved = FileBytes(dir.File("RM640.420"));
  ASSERT_EQ(saved.size(), 4614u);
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 4, "R640"));
}

TEST_F(RealDiskSession, SaveThroughASymlinkReplacesTheFileItPointsTo) {
  fs::create_directory(dir.File("real"));
  const std::string target = dir.File("real/T.420");
  Put(target, old);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  fs::create_symlink("real/T.420", dir.File("RM640.420"));
  VtermTerminal t(Opts());
  StartAtMain(t);
  t.Send(kF4);
  ASSERT_TRUE(WaitShows(t, "Warning over write !!")) << "the file behind the link exists";
  t.Send("O");
  ASSERT_TRUE(t.WaitUntil([&] { return !Shows(t, "Warning over write !!"); }, kTimeoutMs));
  Exit(t);
  EXPECT_TRUE(fs::is_symlink(dir.File("RM640.420")));
  EXPECT_EQ(fs::read_symlink(dir.File("RM640.420")), "real/T.420");
  const std::vector<uint8_t> saved = FileBytes(target);
  ASSERT_EQ(saved.size(), 4614u);
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 4, "R640"));
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(Temporaries(dir.path()).empty());
  EXPECT_TRUE(Temporaries(dir.File("real")).empty());
}

}  // namespace
}  // namespace rm::test

// The real disk on the real file system: what it reads, how a save replaces a file, and
// what a failed or killed save leaves behind.
#include "platform/posix_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake_platform.h"
#include "support/harness.h"

namespace rm::test {
namespace {

namespace fs = std::filesystem;

// Truncates a file that is already there, so the bytes given are the whole content afterwards.
void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The directory iterator gives names in no fixed order, so they are sorted to be comparable with a
// literal list. It skips "." and ".." but returns other names that begin with a dot, so a
// left-over ".rm640-" file shows up in the comparison.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Follows links, so a link gives the mode of its target. The mask drops the file type bits and
// keeps the permission, set-id and sticky bits.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. It belongs to
// the whole process: a file created by another thread between the two calls would get too wide a
// mode.
mode_t Umask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

TEST(PosixDisk, ReadsOnlyRegularFilesAndNeverBlocks) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  fs::create_directory(dir.File("dir"));
  Put(dir.File("file"), {1, 2, 3});
  struct Case {
    std::string path;
    int err;  // 0: read
  } cases[] = {
      {dir.File("fifo"), EINVAL},  // a blocking open would wait here for a writer
      {dir.File("dir"), EISDIR},  {"/dev/null", EINVAL}, {dir.File("missing"), ENOENT}, {dir.File("file"), 0},
  };
  PosixDisk disk;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> out{9};
    DiskResult r = disk.ReadFile(c.path, out, 100);
    EXPECT_EQ(r.ok, c.err == 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(out, (c.err == 0 ? std::vector<uint8_t>{1, 2, 3} : std::vector<uint8_t>{}));
  }
  EXPECT_EQ(ClassifyErrno(EINVAL), DiskClass::Other) << "a load then fails as for any unreadable file";
}

TEST(PosixDisk, SaveThroughLinksReplacesTheFileTheyPointTo) {
  TempDir dir;
  fs::create_directories(dir.File("data"));
  fs::create_directories(dir.File("real/sub"));
  const std::string target = dir.File("real/sub/T.420");
  Put(target, {1});
  // With a umask of 022 a new file would get 0644, so 0640 shows whether the mode was really
  // carried over to the replacement.
  chmod(target.c_str(), 0640);
  // data/A.420 -> ../real/B.420 (relative) -> sub/T.420 (relative to real/).
  fs::create_symlink("../real/B.420", dir.File("data/A.420"));
  // A relative link counts from the directory that holds the link. Resolved from data/ or from the
  // working directory, "sub/T.420" would name a file that does not exist.
  fs::create_symlink("sub/T.420", dir.File("real/B.420"));
  // A link whose file does not exist yet: the save creates that file.
  fs::create_symlink(dir.File("real/NEW.420"), dir.File("data/N.420"));

  PosixDisk disk;
  const uint8_t data[2] = {7, 8};
  ASSERT_TRUE(disk.WriteFileAtomic(dir.File("data/A.420"), data, 2).ok);
  ASSERT_TRUE(disk.WriteFileAtomic(dir.File("data/N.420"), data, 2).ok);

  // A rename onto the given path would turn the link itself into a regular file and leave the
  // target with its old byte.
  EXPECT_TRUE(fs::is_symlink(dir.File("data/A.420")));
  EXPECT_TRUE(fs::is_symlink(dir.File("real/B.420")));
  EXPECT_TRUE(fs::is_symlink(dir.File("data/N.420")));
  EXPECT_EQ(FileBytes(target), (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(ModeOf(target), 0640u) << "a regular file keeps its mode";
  EXPECT_EQ(FileBytes(dir.File("real/NEW.420")), (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(ModeOf(dir.File("real/NEW.420")), 0666u & ~Umask());
  EXPECT_EQ(Names(dir.File("real/sub")), std::vector<std::string>{"T.420"}) << "no temporary file left";
  // The directory of the link is checked as well as that of the target, since a temporary file
  // could be left in either.
  EXPECT_EQ(Names(dir.File("data")), (std::vector<std::string>{"A.420", "N.420"}));

  // Links in a ring end in an error, not in a loop.
  fs::create_symlink("R2", dir.File("data/R1"));
  fs::create_symlink("R1", dir.File("data/R2"));
  DiskResult r = disk.WriteFileAtomic(dir.File("data/R1"), data, 2);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.err, ELOOP);
}

TEST(PosixDisk, SaveOverAFifoGivesANewFileTheUsualMode) {
  TempDir dir;
  const std::string path = dir.File("VRT58M.BK");
  // 0600 differs from the mode of a new file under the usual umask 022, which is 0644, so a mode
  // copied from the FIFO would be noticed.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  PosixDisk disk;
  const uint8_t data[1] = {5};
  ASSERT_TRUE(disk.WriteFileAtomic(path, data, 1).ok);
  // The FIFO has to be replaced by name. Opening it for writing would wait for a reader that never
  // comes.
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(ModeOf(path), 0666u & ~Umask()) << "the FIFO's mode is not taken over";
}

// Saves run on several threads at once (several radios read together): each new file
// gets the mode the umask gives, a replaced one keeps its own, and the umask, which
// belongs to the whole process, is never changed under another thread.
TEST(PosixDisk, SavesOnManyThreadsAtOnceKeepTheUmaskAndTheModes) {
  TempDir dir;
  const mode_t saved = umask(027);
  Put(dir.File("private.420"), {1});
  chmod(dir.File("private.420").c_str(), 0600);
  constexpr int kThreads = 8, kSaves = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&dir, t] {
      PosixDisk disk;
      const uint8_t data[3] = {1, 2, static_cast<uint8_t>(t)};
      for (int i = 0; i < kSaves; ++i) {
        const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i) + ".420";
        EXPECT_TRUE(
            (i % 2 ? disk.CreateFileExclusive(dir.File(name), data, 3) : disk.WriteFileAtomic(dir.File(name), data, 3))
                .ok);
        EXPECT_TRUE(disk.WriteFileAtomic(dir.File("private.420"), data, 3).ok);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  const mode_t after = umask(saved);
  EXPECT_EQ(after, 027u);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kSaves; ++i) {
      const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i) + ".420";
      ASSERT_EQ(ModeOf(dir.File(name)), 0640u) << name;
    }
  EXPECT_EQ(ModeOf(dir.File("private.420")), 0600u);
  EXPECT_EQ(Names(dir.path()).size(), static_cast<size_t>(kThreads * kSaves + 1)) << "no temporary file left";
}

TEST(PosixDisk, SaveRemovesTemporaryFilesOfKilledSavesOnly) {
  TempDir dir;
  const std::string path = dir.File("RM640.420");
  // A temporary name is ".rm640-" and six more characters. The files below each miss one
  // condition: "short" has five, "x.rm640-" does not begin with the prefix, and Dir001 fits by
  // name but is a directory.
  const std::string stale = dir.File(".rm640-Ab12Cd");
  const std::string live = dir.File(".rm640-Live01");
  Put(stale, {1});
  Put(dir.File(".rm640-short"), {1});  // not one of ours: wrong length
  Put(dir.File("x.rm640-Ab12Cd"), {1});
  fs::create_directory(dir.File(".rm640-Dir001"));

  PosixDisk disk;
  const uint8_t data[1] = {5};
  {
    // Another instance in the middle of its save holds the directory's shared lock.
    const int other = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    // A flock lock belongs to the open file description, so this second open conflicts with the
    // disk's own lock even within one process. The save must still succeed while the lock is held;
    // only the clean-up is left out.
    ASSERT_EQ(flock(other, LOCK_SH), 0);
    Put(live, {2});
    ASSERT_TRUE(disk.WriteFileAtomic(path, data, 1).ok);
    EXPECT_TRUE(fs::exists(live)) << "a file another instance is writing is left alone";
    EXPECT_TRUE(fs::exists(stale)) << "nothing is removed while any save may be under way";
    // This is the only descriptor of that open, so closing it drops the lock and the next save may
    // clean up.
    close(other);
  }
  ASSERT_TRUE(disk.WriteFileAtomic(path, data, 1).ok);
  // The file called live is gone too: with no lock held, it counts as left behind by a killed
  // save.
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{".rm640-Dir001", ".rm640-short", "RM640.420", "x.rm640-Ab12Cd"}));
  EXPECT_TRUE(IsTemporaryFileName(".rm640-Ab12Cd"));
  // The length is right, but "-" is not accepted as one of the six characters.
  EXPECT_FALSE(IsTemporaryFileName(".rm640-Ab12C-"));
}

TEST(PosixDisk, FailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    SaveStep step;
    int err;
    bool replaced;  // the rename had happened when the step failed
  } cases[] = {
      {SaveStep::CreateTemporary, EMFILE, false}, {SaveStep::Write, EIO, false},    {SaveStep::Write, EFBIG, false},
      {SaveStep::SyncFile, EIO, false},           {SaveStep::Rename, EXDEV, false}, {SaveStep::Rename, EIO, false},
      {SaveStep::SyncDirectory, EIO, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SCOPED_TRACE(c.err);
    TempDir dir;
    const std::string path = dir.File("RM640.420");
    Put(path, {1, 1, 1});
    FaultyDisk disk;
    disk.faultStep = c.step;
    disk.faultErrno = c.err;
    const uint8_t data[2] = {2, 2};
    DiskResult r = disk.WriteFileAtomic(path, data, 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.error, DiskClass::Other);
    EXPECT_EQ(FileBytes(path), (c.replaced ? std::vector<uint8_t>{2, 2} : std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"RM640.420"});
  }
}

// A wait box drawn just before a load, save or delete is on the screen while the disk
// works, not only after it.
TEST(PosixDisk, ReadsSavesAndDeletesWriteThePendingFrameFirst) {
  TempDir dir;
  FakeDisplay display;
  PosixDisk disk;
  disk.SetDisplay(&display);
  const std::string path = dir.File("A.420");
  const uint8_t data[3] = {1, 2, 3};
  Frame frame{};
  int expected = 0;
  for (int step = 0; step < 3; ++step) {
    // Each step changes a different cell, so there is a new frame pending before every disk call:
    // 'a' in cell 0, 'b' in cell 1, 'c' in cell 2.
    frame.cells[step].ch = static_cast<uint8_t>('a' + step);
    display.Present(frame);
    std::vector<uint8_t> got;
    DiskResult r;
    // The order matters: the save creates the file that the read needs, and the removal comes
    // last.
    if (step == 0) r = disk.WriteFileAtomic(path, data, sizeof data);
    if (step == 1) r = disk.ReadFile(path, got, 16);
    if (step == 2) r = disk.Remove(path);
    ASSERT_TRUE(r.ok) << "step " << step;
    // The count must rise by exactly one for each call, so a second flush within one operation
    // fails as well as a missing one.
    EXPECT_EQ(display.Frames(), ++expected) << "step " << step;
    EXPECT_EQ(display.Flushed().cells[step].ch, 'a' + step);
  }
}

}  // namespace
}  // namespace rm::test

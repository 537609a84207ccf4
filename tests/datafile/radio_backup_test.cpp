/*
 * Checks that saving radio data writes it to a backups directory under the data directory, in a
 * file named from the local time, and that a save takes a new name instead of replacing an
 * existing file. The tests all pass the same fixed time, so saves after the first collide on
 * purpose, one after another in the first test and from many processes at once in the last.
 * Failures are provoked by a read-only directory and by a plain file in the directory's place, and
 * are read back from the result.
 */
#include "datafile/radio_backup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "cli/data_images.h"
#include "cli/run_program.h"
#include "platform/fake_platform.h"
#include "platform/posix_disk.h"
#include "support/harness.h"

namespace rm::test {
namespace {

constexpr LocalTime kWhen{2026, 12, 22, 6, 5, 9};

// Sorted, because directory_iterator gives the entries in no fixed order. It throws when dir does
// not exist.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RadioBackup, SavedUnderTheDataDirectoryNeverOverAnother) {
  TempDir dir;
  PosixDisk disk;
  const std::vector<uint8_t> first = RichDataFile();
  std::vector<uint8_t> second = first;
  // One flipped bit keeps the length but makes the contents differ, so the reads below can tell
  // the two backups apart.
  second.back() ^= 1;
  BackupResult r = SaveRadioBackup(disk, dir.path(), kWhen, first);
  ASSERT_TRUE(r.ok) << BackupMessage(r);
  EXPECT_EQ(r.path, dir.File("backups/20261222-060509-2.420"));
  EXPECT_EQ(BackupMessage(r), "Radio data backed up to " + r.path);
  EXPECT_EQ(ReadBytes(r.path), first);
  // A second read within the same second keeps the first backup.
  r = SaveRadioBackup(disk, dir.path(), kWhen, second);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.path, dir.File("backups/20261222-060509-2-2.420"));
  EXPECT_EQ(ReadBytes(r.path), second);
  // The numbered name comes first because '-' (0x2D) sorts before '.' (0x2E).
  EXPECT_EQ(Names(dir.File("backups")), (std::vector<std::string>{"20261222-060509-2-2.420", "20261222-060509-2.420"}));
  EXPECT_EQ(ReadBytes(dir.File("backups/20261222-060509-2.420")), first);
}

TEST(RadioBackup, AFailureIsReportedWithTheReason) {
  TempDir dir;
  FaultyDisk disk;
  disk.readOnlyDir = dir.File("backups");
  BackupResult r = SaveRadioBackup(disk, dir.path(), kWhen, RichDataFile());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(BackupMessage(r),
            "Radio data NOT backed up to " + dir.File("backups/20261222-060509-2.420") + ": Read-only file system");
  // Not even a partly written file may stay behind.
  EXPECT_TRUE(Names(dir.File("backups")).empty());
}

TEST(RadioBackup, ABackupsFileInTheWayIsAFailure) {
  TempDir dir;
  PosixDisk disk;
  WriteBytes(dir.File("backups"), {1});
  BackupResult r = SaveRadioBackup(disk, dir.path(), kWhen, RichDataFile());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.disk.err, ENOTDIR);
}

TEST(RadioBackup, ReadsSavedAtTheSameMomentByManyProgramsKeepEveryBackup) {
  // Programs started together, each with its own radio's data: every one gets a name of
  // its own and every backup stays.
  constexpr int kPrograms = 24;
  TempDir dir;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kPrograms; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A read sees end of file only when no process holds the write end any more, so each child
      // must drop its own copy or it would wait forever.
      close(go[1]);
      char c;
      (void)!read(go[0], &c, 1);  // all start when the pipe closes
      std::vector<uint8_t> file = RichDataFile();
      file.back() = static_cast<uint8_t>(i);
      PosixDisk disk;
      // _exit runs none of the destructors or exit handlers inherited from the parent, so a child
      // does not clean up the directory they all share.
      _exit(SaveRadioBackup(disk, dir.path(), kWhen, file).ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> names = Names(dir.File("backups"));
  ASSERT_EQ(names.size(), static_cast<size_t>(kPrograms));
  std::set<uint8_t> programs;
  // The last byte is the number of the program that wrote the file, so 24 different values mean
  // that no program's data was lost.
  for (const std::string& name : names) programs.insert(ReadBytes(dir.File("backups/" + name)).back());
  EXPECT_EQ(programs.size(), static_cast<size_t>(kPrograms)) << "a backup replaced another";
}

}  // namespace
}  // namespace rm::test

/*
 * Checks how disk failures are classified, remembered and shown, and that a failed save does not
 * harm the file already there. Path and space checks run on a real temporary directory and report
 * through both a return code and a message box. A message waits for a key, so tests that expect
 * one queue a Space before the call. Write protection is simulated with a FaultyDisk.
 */
#include "screen/disk_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "support/harness.h"
#include "support/kit.h"

namespace rm::test {
namespace {

// The flag keeps the first class recorded, so a follow-up error cannot hide the cause.
TEST(DiskErrors, FirstErrorWins) {
  Kit k;
  k.diskErrors.Record(DiskClass::WriteProtect);
  k.diskErrors.Record(DiskClass::Other);
  EXPECT_EQ(k.diskErrors.DiskErrorFlag, kDiskWriteProtect);
}

// EACCES counts as write protection just like EROFS, while ENOENT is no disk error at all: a
// missing file is an ordinary answer.
TEST(DiskErrors, ErrnoClasses) {
  EXPECT_EQ(ClassifyErrno(EROFS), DiskClass::WriteProtect);
  EXPECT_EQ(ClassifyErrno(EACCES), DiskClass::WriteProtect);
  EXPECT_EQ(ClassifyErrno(ENOMEDIUM), DiskClass::NotReady);
  EXPECT_EQ(ClassifyErrno(ENOENT), DiskClass::None);
  EXPECT_EQ(ClassifyErrno(EIO), DiskClass::Other);
}

TEST(CheckDrivePath, Results) {
  TempDir dir;
  mkdir((dir.path() + "/DATA").c_str(), 0755);
  FILE* f = fopen((dir.path() + "/DATA/X.420").c_str(), "w");
  fclose(f);
  // The path is edited in place, so each case also gives the text expected afterwards: a trailing
  // slash goes, and "DATA NEW" is cut at the space. The root keeps its only slash. A missing file
  // gives 1 without a message; a missing directory or an empty path gives a negative result and a
  // message.
  struct Case {
    std::string path;
    const char* file;
    int result;
    std::string after;
    bool message;
  } cases[] = {
      {dir.path() + "/DATA/", "X.420", 0, dir.path() + "/DATA", false},
      {dir.path() + "/DATA NEW", "", 0, dir.path() + "/DATA", false},
      {dir.path() + "/DATA", "Y.420", 1, dir.path() + "/DATA", false},
      {dir.path() + "/NOPE", "", -3, dir.path() + "/NOPE", true},
      {"", "", -1, "", true},
      {"/", "", 0, "/", false},
  };
  for (const Case& c : cases) {
    Kit k;
    if (c.message) k.Key(' ', 57);
    char buf[64] = {};
    // At most 63 characters are copied into the zeroed buffer, so the last byte always ends the
    // string.
    std::strncpy(buf, c.path.c_str(), sizeof buf - 1);
    EXPECT_EQ(k.diskErrors.CheckDrivePath(buf, sizeof buf, c.file), c.result) << c.path;
    EXPECT_EQ(std::string(buf), c.after);
    EXPECT_EQ(k.display.Bells() > 0, c.message) << c.path;
    // The flag is clear again even after the cases that showed a message.
    EXPECT_EQ(k.diskErrors.DiskErrorFlag, kDiskOk);
  }
}

TEST(CheckDrivePath, MissingPathShowsThePathErrorBox) {
  Kit k;
  k.Key(' ', 57);
  char buf[30] = "/no/such/dir";
  EXPECT_EQ(k.diskErrors.CheckDrivePath(buf, sizeof buf, ""), -3);
  EXPECT_EQ(k.Text(26, 14, 12), "/no/such/dir");
  // The message is searched for within its row, so its exact starting column does not matter.
  EXPECT_NE(k.Text(21, 12, 38).find("Drive or path not found."), std::string::npos);
}

TEST(CheckFreeSpace, RoomAndNoRoomAndNoDirectory) {
  TempDir dir;
  Kit k;
  EXPECT_EQ(k.diskErrors.CheckFreeSpace(dir.path().c_str(), 4614), 0);
  uint64_t free = 0;
  ASSERT_TRUE(k.disk.FreeSpace(dir.path(), free).ok);
  // 64-bit arithmetic: today's disks have more than 4 GiB free without wrapping. Half of
  // what is free, since other programs may write while the test runs.
  EXPECT_EQ(k.diskErrors.CheckFreeSpace(dir.path().c_str(), free / 2), 0);
  k.Key(' ', 57);
  // Asking for 2^50 bytes more than was free keeps the request too large even if other programs
  // release space meanwhile.
  EXPECT_EQ(k.diskErrors.CheckFreeSpace(dir.path().c_str(), free + (uint64_t{1} << 50)), -1);
  EXPECT_NE(k.Text(21, 12, 38).find("Disk full. Press any key."), std::string::npos);
  EXPECT_EQ(k.diskErrors.CheckFreeSpace((dir.path() + "/missing").c_str(), 1), -2);
}

TEST(WriteFileAtomic, FailedSaveLeavesTheOldFile) {
  TempDir dir;
  FaultyDisk disk;
  const std::string path = dir.File("A.420");
  const uint8_t oldData[3] = {1, 2, 3};
  ASSERT_TRUE(disk.WriteFileAtomic(path, oldData, 3).ok);
  // From here writes into the directory fail as write-protected, but reading still works, which
  // lets the test compare the old contents.
  disk.readOnlyDir = dir.path();
  const uint8_t newData[2] = {9, 9};
  DiskResult r = disk.WriteFileAtomic(path, newData, 2);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, DiskClass::WriteProtect);
  std::vector<uint8_t> back;
  ASSERT_TRUE(disk.ReadFile(path, back, 100).ok);
  EXPECT_EQ(back, (std::vector<uint8_t>{1, 2, 3}));
  // A real failure of the rename (target is a directory) leaves no temporary file behind.
  disk.readOnlyDir.clear();
  mkdir(dir.File("D").c_str(), 0755);
  EXPECT_FALSE(disk.WriteFileAtomic(dir.File("D"), newData, 2).ok);
  std::vector<std::string> names;
  disk.ListDirectory(dir.path(), names);
  // The directory D is not in the listing, so A.420 alone shows that no temporary file remained.
  EXPECT_EQ(names, std::vector<std::string>{"A.420"});
}

}  // namespace
}  // namespace rm::test

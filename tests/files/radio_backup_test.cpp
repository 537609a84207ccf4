/*
 * Saves radio data through a disk object into a backups directory under the data directory, with
 * the file name built from the given time. The outcome comes back as a BackupResult, which
 * BackupMessage turns into the text for the user.
 */
#include "files/radio_backup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/data_images.h"
#include "cli/run_program.h"
#include "platform/fake_platform.h"
#include "platform/posix_disk.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// Hour, minute and second have one digit each, so the expected name shows the zero padding:
// 060509.
constexpr LocalTime kWhen{2026, 12, 22, 6, 5, 9};

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  // Directory iteration has no defined order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RadioBackup, SavedUnderTheDataDirectoryNeverOverAnother) {
  TempDir dir;
  PosixDisk disk;
  const std::vector<uint8_t> first = RichDataFile();
  std::vector<uint8_t> second = first;
  // One flipped bit keeps the size equal, so only the contents can tell the two backups apart.
  second.back() ^= 1;
  BackupResult r = SaveRadioBackup(disk, dir.path(), kWhen, first);
  ASSERT_TRUE(r.ok) << BackupMessage(r);
  EXPECT_EQ(r.path, dir.File("backups/20261222-060509-2.420"));
  EXPECT_EQ(BackupMessage(r), "Radio data backed up to " + r.path);
  EXPECT_EQ(ReadBytes(r.path), first);
  // A second read within the same second keeps the first backup.
  r = SaveRadioBackup(disk, dir.path(), kWhen, second);
  ASSERT_TRUE(r.ok);
  // The first name already ends in -2; the clash adds a further -2 before the extension.
  EXPECT_EQ(r.path, dir.File("backups/20261222-060509-2-2.420"));
  EXPECT_EQ(ReadBytes(r.path), second);
  EXPECT_EQ(Names(dir.File("backups")), (std::vector<std::string>{"20261222-060509-2-2.420", "20261222-060509-2.420"}));
  EXPECT_EQ(ReadBytes(dir.File("backups/20261222-060509-2.420")), first);
}

TEST(RadioBackup, AFailureIsReportedWithTheReason) {
  TempDir dir;
  FaultyDisk disk;
  disk.readOnlyDir = dir.File("backups");
  BackupResult r = SaveRadioBackup(disk, dir.path(), kWhen, RichDataFile());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(BackupMessage(r), "Radio data NOT backed up to " + dir.File("backups/20261222-060509-2.420") +
                                  ": Read-only file system");
  // Names would throw on a missing directory, so this also shows that backups was created before
  // the write failed.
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

}  // namespace
}  // namespace rm::test

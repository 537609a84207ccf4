// A copy of every successful radio read, kept before anyone can change the data: the
// data file's bytes saved as backups/YYYYMMDD-HHMMSS-<band>.420 under the data directory.
// A backup never replaces another: a second read within the same second gets "-2",
// "-3", ... before the extension.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/platform.h"

namespace rm {

constexpr const char* kBackupDirectory = "backups";

struct BackupResult {
  bool ok = false;
  std::string path;  // where it was saved, or where it was to go
  DiskResult disk;   // why not, when not ok
};

// "20261222-063000-1.420"; n > 1 adds "-n" before the extension.
std::string BackupFileName(const LocalTime& when, uint8_t bandChar, int n = 1);

// file: the data file's bytes (its header holds the band at kHeaderBandOffset).
BackupResult SaveRadioBackup(Disk& disk, const std::string& dataPath, const LocalTime& when,
                             std::span<const uint8_t> file);

// The line that tells where the backup went, or why there is none.
std::string BackupMessage(const BackupResult& result);

}  // namespace rm

// Disk trouble, classed and reported the same way everywhere: every file operation clears
// DiskErrorFlag, runs, records the first error class, and shows one of two standard
// messages for a write-protected or missing medium.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace rm {

class Messages;

constexpr uint8_t kDiskOk = 0;
constexpr uint8_t kDiskWriteProtect = 1;
constexpr uint8_t kDiskNotReady = 2;
constexpr uint8_t kDiskOther = 3;

// CheckDrivePath's results.
constexpr int kPathFound = 0;        // the directory exists (and the file, when named)
constexpr int kPathFileMissing = 1;  // the directory exists but the file does not
constexpr int kPathNotGiven = -1;
constexpr int kPathNotFound = -3;
constexpr int kPathDiskError = -4;

// CheckFreeSpace's results.
constexpr int kSpaceEnough = 0;
constexpr int kSpaceDiskFull = -1;
constexpr int kSpaceDiskError = -2;

class DiskErrors {
 public:
  DiskErrors(Platform& platform, Messages& messages) : platform_(platform), messages_(messages) {}

  // The first error since the flag was cleared wins.
  void Record(DiskClass c);
  void Record(const DiskResult& r) {
    if (!r.ok) Record(r.error);
  }
  // Show the standard message for flags 1 and 2.
  void ShowStandardMessage();

  // path is an editable buffer of pathCapacity bytes; fileName may be empty.
  //  0 the directory exists (and the file, when named); 1 the directory exists but the
  //  file does not; -1 no path given; -3 the directory cannot be found; -4 a disk error
  //  while looking for the file.
  int CheckDrivePath(char* path, size_t pathCapacity, const char* fileName);
  // 0 room enough; -1 after "Disk full. Press any key."; -2 after a disk error.
  int CheckFreeSpace(const char* dir, uint64_t bytesNeeded);

  uint8_t DiskErrorFlag = kDiskOk;

 private:
  void PathError(const char* text);

  Platform& platform_;
  Messages& messages_;
};

}  // namespace rm

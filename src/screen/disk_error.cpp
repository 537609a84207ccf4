#include "screen/disk_error.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "screen/message_box.h"

namespace rm {

namespace {
constexpr const char* kWriteProtect = "Write protect. Press any key.";
constexpr const char* kNotInserted = "Disk not inserted. Press any key.";
constexpr const char* kPathNotFoundText = "Drive or path not found.";
constexpr const char* kDiskFull = "Disk full. Press any key.";
}  // namespace

void DiskErrors::Record(DiskClass c) {
  // The class is stored by its number, so DiskClass has to number its members as the kDisk
  // constants do.
  if (DiskErrorFlag == kDiskOk && c != DiskClass::None) DiskErrorFlag = static_cast<uint8_t>(c);
}

void DiskErrors::ShowStandardMessage() {
  if (DiskErrorFlag == kDiskWriteProtect)
    messages_.MessageBox(kWriteProtect, "", "", "", MessageKind::Error);
  else if (DiskErrorFlag == kDiskNotReady)
    messages_.MessageBox(kNotInserted, "", "", "", MessageKind::Error);
}

void DiskErrors::PathError(const char* text) {
  messages_.MessageBox(kPathNotFoundText, "Press any key.", text, "", MessageKind::PathError);
}

int DiskErrors::CheckDrivePath(char* path, size_t pathCapacity, const char* fileName) {
  if (pathCapacity == 0) return -1;
  path[pathCapacity - 1] = 0;
  if (char* blank = std::strchr(path, ' ')) *blank = 0;
  if (path[0] == 0) {
    PathError(path);
    return -1;
  }
  size_t len = std::strlen(path);
  while (len > 1 && path[len - 1] == '/') path[--len] = 0;
  const bool needSeparator = path[len - 1] != '/';

  DiskErrorFlag = kDiskOk;
  DiskResult res;
  if (!platform_.disk->IsDirectory(path, &res)) {
    Record(res);
    if (DiskErrorFlag == kDiskOk)
      PathError(path);
    else
      ShowStandardMessage();
    DiskErrorFlag = kDiskOk;
    return -3;
  }
  if (fileName == nullptr || fileName[0] == 0) return 0;

  char full[96];
  std::snprintf(full, sizeof full, "%s%s%s", path, needSeparator ? "/" : "", fileName);
  DiskErrorFlag = kDiskOk;
  res = DiskResult{};
  if (platform_.disk->FileExists(full, &res)) return 0;
  Record(res);
  if (DiskErrorFlag == kDiskOk) return 1;
  ShowStandardMessage();
  DiskErrorFlag = kDiskOk;
  return -4;
}

int DiskErrors::CheckFreeSpace(const char* dir, uint64_t bytesNeeded) {
  DiskErrorFlag = kDiskOk;
  uint64_t free = 0;
  DiskResult res = platform_.disk->FreeSpace(dir, free);
  if (!res.ok) {
    Record(res.error == DiskClass::None ? DiskClass::Other : res.error);
    ShowStandardMessage();
    DiskErrorFlag = kDiskOk;
    return -2;
  }
  if (bytesNeeded > free) {
    messages_.MessageBox(kDiskFull, "", "", "", MessageKind::Error);
    return -1;
  }
  return 0;
}

}  // namespace rm

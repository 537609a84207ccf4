// Disk on POSIX files. Saves go to a temporary file in the same directory, are flushed
// and renamed over the target, so a failed save never destroys the previous file.
#pragma once

#include "platform/platform.h"

namespace rm {

class PosixDisk : public Disk {
 public:
  DiskResult ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) override;
  DiskResult WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size) override;
  DiskResult Remove(const std::string& path) override;
  bool IsDirectory(const std::string& path, DiskResult* res) override;
  bool FileExists(const std::string& path, DiskResult* res) override;
  bool PathExists(const std::string& path) override;
  DiskResult FreeSpace(const std::string& dir, uint64_t& bytes) override;
  DiskResult ListDirectory(const std::string& dir, std::vector<std::string>& names) override;
};

}  // namespace rm

// Disk on POSIX files. Saves go to a temporary file in the same directory, are flushed
// and renamed over the target, so a failed save never destroys the previous file.
#pragma once

#include "platform/platform.h"

namespace rm {

// The steps of a save, in order; a test disk can make any of them fail.
enum class SaveStep : uint8_t { CreateTemporary, Write, SyncFile, Rename, SyncDirectory };

class PosixDisk : public Disk {
 public:
  // The disk exists before the terminal (the configuration file is read first); once the
  // screens are up, reads, saves and deletes write the pending frame before they block,
  // so a wait box is on the screen while the disk works.
  void SetDisplay(Display* display) { display_ = display; }
  // Opens without blocking and reads only regular files: a FIFO or a device where a file
  // is expected fails as a file that cannot be read (EISDIR for a directory, else EINVAL).
  DiskResult ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) override;
  // Replaces the file a symbolic link points to, leaving the link; syncs the directory
  // after the rename; removes temporary files that killed saves left in that directory.
  DiskResult WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size) override;
  DiskResult CreateFileExclusive(const std::string& path, const uint8_t* data, size_t size) override;
  DiskResult Remove(const std::string& path) override;
  bool IsDirectory(const std::string& path, DiskResult* res) override;
  bool FileExists(const std::string& path, DiskResult* res) override;
  bool PathExists(const std::string& path) override;
  DiskResult FreeSpace(const std::string& dir, uint64_t& bytes) override;
  DiskResult ListDirectory(const std::string& dir, std::vector<std::string>& names) override;
  DiskResult MakeDirectory(const std::string& path) override;

 protected:
  // An errno that the step of the save of path fails with instead of running; 0 runs it.
  virtual int InjectedFault(SaveStep, const std::string& /*path*/) { return 0; }

 private:
  DiskResult Save(const std::string& path, const uint8_t* data, size_t size, bool replace);
  Display* display_ = nullptr;
};

// True for the names of this program's temporary files (".rm640-" and six characters).
bool IsTemporaryFileName(const std::string& name);

}  // namespace rm

// Loading and saving the data file and the merge source file in DataPath, once the user
// has confirmed: the disk, the band warnings and the messages around data_file.h.
//
// Every operation takes the bare file name and returns 0 when done (or cancelled by the
// user after a question), 1 when it failed with its message shown, 2 when the file could
// not be opened and no message was due. On 0, PendingKey says where to go next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/screen_services.h"

namespace rm {

class FileStore {
 public:
  explicit FileStore(ScreenServices& ui) : ui_(ui) {}

  int LoadDataFile(const char* name);
  int SaveDataFile(const char* name);
  int LoadSourceFile(const char* name);
  int SaveSourceFile(const char* name);
  // The file's path in DataPath.
  std::string BuildPath(const char* name) const;

 private:
  // Both loads: read, apply with the band rules, report a short file.
  int Load(const char* name, bool source);
  int ReadWhole(const char* name, std::vector<uint8_t>& bytes, size_t size);
  // notSaved: the first line of the box for a failure that is neither a write-protected
  // nor a missing medium nor a full disk.
  int Write(const char* name, const std::vector<uint8_t>& bytes, const char* notSaved);
  int Failed(const DiskResult& result);
  bool AskBandWarning(const char* line);
  void AfterSave();

  ScreenServices& ui_;
};

}  // namespace rm

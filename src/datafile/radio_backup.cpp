#include "datafile/radio_backup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "datafile/data_file.h"

namespace rm {

namespace {

// More reads within one second than anyone makes by hand.
constexpr int kMaxSameSecond = 100;

}  // namespace

std::string BackupFileName(const LocalTime& when, uint8_t bandChar, int n) {
  // A band that is not a plain character would make an odd file name.
  const char band = (bandChar > 0x20 && bandChar < 0x7F && bandChar != '/') ? static_cast<char>(bandChar) : '_';
  char name[64];
  if (n > 1)
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%c-%d%s", when.year, when.month, when.day, when.hour,
                  when.minute, when.second, band, n, kDataExtension);
  else
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%c%s", when.year, when.month, when.day, when.hour,
                  when.minute, when.second, band, kDataExtension);
  return name;
}

BackupResult SaveRadioBackup(Disk& disk, const std::string& dataPath, const LocalTime& when,
                             std::span<const uint8_t> file) {
  BackupResult result;
  const std::string dir = BuildPath(dataPath, kBackupDirectory);
  const uint8_t band = file.size() > kHeaderBandOffset ? file[kHeaderBandOffset] : '_';
  result.path = BuildPath(dir, BackupFileName(when, band));
  result.disk = disk.MakeDirectory(dir);
  if (!result.disk.ok) return result;
  // Another program may read another radio into the same directory in the same second:
  // the name is claimed as the file is made, and a name already taken gives the next one.
  for (int n = 1; n <= kMaxSameSecond; ++n) {
    result.path = BuildPath(dir, BackupFileName(when, band, n));
    result.disk = disk.CreateFileExclusive(result.path, file.data(), file.size());
    if (!result.disk.ok && result.disk.err == EEXIST) continue;
    result.ok = result.disk.ok;
    return result;
  }
  result.disk = {false, DiskClass::Other, EEXIST};
  return result;
}

std::string BackupMessage(const BackupResult& result) {
  if (result.ok) return "Radio data backed up to " + result.path;
  return "Radio data NOT backed up to " + result.path + ": " + std::strerror(result.disk.err);
}

}  // namespace rm

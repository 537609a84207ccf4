/*
 * Cuts the last two parts off the executable's path and accepts the directory built from the rest
 * only if it holds the help file.
 */
#include "app/installed_files.h"

#include "app/program.h"

namespace rm {

std::string InstalledDataDir(Disk& disk, const std::string& executable) {
  const size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string bin = executable.substr(0, slash);
  const size_t up = bin.rfind('/');
  // A path such as bin/rm640 has nothing before bin to build on.
  if (up == std::string::npos) return "";
  const std::string dir = bin.substr(0, up) + "/share/rm640";
  return disk.FileExists(dir + "/" + kHelpFileName) ? dir : "";
}

}  // namespace rm

/*
 * Builds the ordered list of paths at which the help file is tried; the configured path comes
 * first in every case, so the list is never empty and callers may use its front.
 */
#include "help/help_location.h"

#include "datafile/data_file.h"

namespace rm {

std::vector<std::string> HelpFileCandidates(const char* helpPath, const char* fileName, bool helpPathIsDefault,
                                            const std::string& dataDir) {
  std::vector<std::string> paths{BuildPath(helpPath, fileName)};
  if (!helpPathIsDefault) return paths;
  if (!dataDir.empty()) {
    paths.push_back(BuildPath(dataDir, fileName));
    return paths;
  }
#ifdef RM640_INSTALL_DATA_DIR
  paths.push_back(BuildPath(RM640_INSTALL_DATA_DIR, fileName));
#endif
#ifdef RM640_DATA_DIR
  paths.push_back(BuildPath(RM640_DATA_DIR, fileName));
#endif
  return paths;
}

}  // namespace rm

// Where the help file is looked for. A help path the user set is used as it is; while it
// is still the default, the file is also looked for where the program was installed and
// in the data directory of the source tree it was built from, so that help works without
// any setup.
#pragma once

#include <string>
#include <vector>

namespace rm {

// HelpPath until the user sets one.
constexpr const char* kDefaultHelpPath = ".";

// The paths to try, in order. dataDir, when not empty, replaces the built-in places.
std::vector<std::string> HelpFileCandidates(const char* helpPath, const char* fileName, bool helpPathIsDefault,
                                            const std::string& dataDir);

}  // namespace rm

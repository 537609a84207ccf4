// The program's own files where `cmake --install` put them: share/rm640 beside the bin
// directory the program runs from, whatever prefix it was installed under.
#pragma once

#include <string>

#include "platform/platform.h"

namespace rm {

// "<prefix>/share/rm640" for an executable "<prefix>/bin/rm640" when the help file is
// there; empty otherwise (a program run from its build tree).
std::string InstalledDataDir(Disk& disk, const std::string& executable);

}  // namespace rm

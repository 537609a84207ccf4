// Where the running program's executable is, so that the files installed beside it are
// found without any setup.
#pragma once

#include <string>

namespace rm {

// The absolute path of the running executable; empty when the system does not say.
std::string ExecutablePath();

}  // namespace rm

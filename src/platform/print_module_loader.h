// Loads the printing module (platform/print_modules.h) the first time it is wanted, and
// finds the PDF drawing program. Each is looked for beside the executable (the build
// tree), then in lib/rm640 beside its bin directory (an installed program under any
// prefix), then where the build installs it.
#pragma once

#include <string>

#include "platform/print_modules.h"

namespace rm {

// The module's table, or null with a one-line reason in error. Loaded once per process;
// a module that did not load is not tried again.
const rm640_cups_module* CupsModule(std::string& error);

// The path of the program rm640-pdf, or empty with a one-line reason in error.
std::string PdfHelperPath(std::string& error);

}  // namespace rm

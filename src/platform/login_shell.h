// "Go to dos" on Linux: the user's login shell, interactive, on the restored terminal.
#pragma once

#include <string>

#include "platform/platform.h"

namespace rm {

class LinuxTerminal;

class LoginShell : public Shell {
 public:
  // The terminal is handed back to the shell and taken again afterwards.
  explicit LoginShell(LinuxTerminal& terminal) : terminal_(terminal) {}
  void RunInteractiveShell(const char* note) override;

  // The shell of the password database entry of the user, else /bin/sh.
  static std::string UserShell();

 private:
  LinuxTerminal& terminal_;
};

}  // namespace rm

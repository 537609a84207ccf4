#include "platform/login_shell.h"

#include <errno.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/linux_terminal.h"

namespace rm {

std::string LoginShell::UserShell() {
  const passwd* pw = getpwuid(getuid());
  if (pw != nullptr && pw->pw_shell != nullptr && pw->pw_shell[0] == '/' && access(pw->pw_shell, X_OK) == 0) {
    return pw->pw_shell;
  }
  return "/bin/sh";
}

void LoginShell::RunInteractiveShell(const char* note) {
  const std::string shell = UserShell();
  const size_t slash = shell.rfind('/');
  const std::string name = slash == std::string::npos ? shell : shell.substr(slash + 1);

  terminal_.Suspend();
  // The note box was drawn on the program's own screen, which is gone now.
  if (note != nullptr && note[0] != 0 && isatty(STDOUT_FILENO)) {
    std::string line = std::string(note) + "\n";
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
  }
  // Ctrl+C and Ctrl+\ typed in the shell reach our process group too; they are
  // the shell's business, not ours.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt {
  }, oldQuit{};
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  const pid_t pid = fork();
  if (pid == 0) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGINT, &dfl, nullptr);
    sigaction(SIGQUIT, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl(shell.c_str(), name.c_str(), static_cast<char*>(nullptr));
    execl("/bin/sh", "sh", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // A shell with job control may leave its own process group in the foreground;
  // take the terminal back for ours (SIGTTOU would stop us while we ask).
  const int tty = terminal_.inputFd() >= 0 ? terminal_.inputFd() : STDIN_FILENO;
  if (isatty(tty) && tcgetpgrp(tty) != getpgrp()) {
    struct sigaction oldTtou {};
    sigaction(SIGTTOU, &ignore, &oldTtou);
    tcsetpgrp(tty, getpgrp());
    sigaction(SIGTTOU, &oldTtou, nullptr);
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  terminal_.Resume();
}

}  // namespace rm

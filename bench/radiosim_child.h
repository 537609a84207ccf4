// rm640-radiosim pacing its bytes at the real line rate, started as a child process.
#pragma once

#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace bench {

// Starts the simulator and reads the path of its pseudo-terminal from its first line;
// the child's pid (-1 when it could not start), path empty when no line came in 5 s.
inline pid_t StartLineRateSim(std::string& path) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execl(RM640_RADIOSIM, RM640_RADIOSIM, "--line-rate", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char c;
  pollfd p{out[0], POLLIN, 0};
  while (poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') path += c;
  close(out[0]);
  return pid;
}

}  // namespace bench

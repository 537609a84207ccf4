// Start-up time to the first frame and CPU use while idle, of the real program in a
// pseudo-terminal. Prints figures; asserts nothing.
//
//   build-bench/bench_startup_idle [seconds]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "process_clock.h"

namespace {

using bench::CpuNs;
using bench::NowMs;

// Reads what the program writes for up to ms, returning it.
std::string Drain(int fd, double ms) {
  std::string out;
  double end = NowMs() + ms;
  for (;;) {
    double left = end - NowMs();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  char dir[] = "/tmp/rm640-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  int master = -1;
  double start = NowMs();
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(dir) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    execl(RM640_BINARY, RM640_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  // Answer the keyboard-protocol probe as a terminal without the kitty protocol would:
  // only the primary device attributes.
  std::string seen;
  double firstFrame = -1;
  while (NowMs() - start < 5000) {
    std::string chunk = Drain(master, 5);
    seen += chunk;
    if (seen.find("\x1b[c") != std::string::npos && seen.find("answered") == std::string::npos) {
      const char reply[] = "\x1b[?62;22c";
      if (write(master, reply, sizeof reply - 1) < 0) break;
      seen += "answered";
    }
    if (seen.find("VRT-58M RADIO PROGRAMMING SOFTWARE") != std::string::npos) {
      firstFrame = NowMs() - start;
      break;
    }
  }
  std::printf("start-up to the first frame: %.1f ms\n", firstFrame);

  auto idle = [&](const char* what) {
    Drain(master, 300);
    long long before = CpuNs(pid);
    double t0 = NowMs();
    std::string out = Drain(master, seconds * 1000.0);
    double elapsed = NowMs() - t0;
    long long after = CpuNs(pid);
    double cpuMs = static_cast<double>(after - before) / 1e6;
    std::printf("idle on the %s for %.1f s: %.2f ms CPU (%.4f %% of one core), %zu bytes written\n", what,
                elapsed / 1000, cpuMs, 100.0 * cpuMs / elapsed, out.size());
  };
  idle("title screen");
  if (write(master, "\r", 1) < 0) return 1;
  idle("main screen (clock running)");

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  std::string cleanup = std::string("rm -rf ") + dir;
  if (std::system(cleanup.c_str()) != 0) return 1;
  return 0;
}

// The floor under the CPU per key of any full-screen program on a pseudo-terminal: a
// child that does nothing for a key but take it in and write an answer as long as a
// small screen change (40 bytes), driven one key at a time as the ncurses comparison
// drives both programs. Two ways to wait: in poll() with a time-out (as rm640 waits, so
// that its clock can change) and in a blocking read() (as the ncurses reference waits).
// What a real program spends per key beyond these is its own work; where a key changes
// almost nothing (a cursor move), nothing can be cheaper than this. Prints the median
// over interleaved runs of the child's CPU time (schedstat) per key; asserts nothing.
//
//   build-bench/bench_key_floor [KEYS [RUNS]]   (5000, 7)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "process_clock.h"

namespace {

enum class Wait { PollWithTimeout, BlockingRead };

constexpr int kAnswerBytes = 40;

[[noreturn]] void Child(Wait wait) {
  termios t{};
  tcgetattr(0, &t);
  cfmakeraw(&t);
  tcsetattr(0, TCSANOW, &t);
  char answer[kAnswerBytes];
  memset(answer, 'x', sizeof answer);
  for (;;) {
    if (wait == Wait::PollWithTimeout) {
      pollfd p{0, POLLIN, 0};
      poll(&p, 1, 900);
    }
    char c = 0;
    if (read(0, &c, 1) != 1 || c == 'q') _exit(0);
    if (write(1, answer, sizeof answer) != kAnswerBytes) _exit(1);
  }
}

// One key to the child and its whole answer back; false when the child went away.
bool Key(int master) {
  if (write(master, "a", 1) != 1) return false;
  char buf[256];
  int got = 0;
  while (got < kAnswerBytes) {
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return false;
    got += static_cast<int>(n);
  }
  return true;
}

// CPU microseconds per key of one child over keys keys; -1 when it failed.
double Run(Wait wait, int keys) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return -1;
  if (pid == 0) Child(wait);
  bool ok = true;
  // The child sets its line up first; a few keys let it settle.
  for (int i = 0; i < 50 && ok; ++i) ok = Key(master);
  const long long start = bench::CpuNs(pid);
  for (int i = 0; i < keys && ok; ++i) ok = Key(master);
  const long long used = bench::CpuNs(pid) - start;
  if (ok)
    (void)!write(master, "q", 1);
  else
    kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return ok ? static_cast<double>(used) / keys / 1000.0 : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  std::vector<double> polled, blocking;
  for (int r = 0; r < runs; ++r) {
    polled.push_back(Run(Wait::PollWithTimeout, keys));
    blocking.push_back(Run(Wait::BlockingRead, keys));
  }
  std::printf("CPU per key of a child that only takes the key and writes %d bytes, median of %d runs of %d keys\n\n",
              kAnswerBytes, runs, keys);
  std::printf("| waits in                 | us per key |\n|--------------------------|------------|\n");
  std::printf("| poll() with a time-out   | %10.1f |\n", Median(polled));
  std::printf("| a blocking read()        | %10.1f |\n", Median(blocking));
  return 0;
}

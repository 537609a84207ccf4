// The real rm640 writing one data file into one radio, then into eight at once, each
// verified by reading it back (write --verify), against rm640-radiosim pacing its bytes at
// the 4800 baud 8N2 line rate. Prints, for each: the wall time, the program's CPU time
// (user and system, from wait4) as a share of one core, and for eight the ratio of their
// time to that of one. The work is the line's, so eight should take about as long as one.
// Asserts nothing.
//
//   build-bench/bench_fleet
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile/data_file.h"
#include "model/radio_model.h"
#include "platform/posix_disk.h"

#include "process_clock.h"
#include "radiosim_child.h"

namespace {

using bench::NowMs;

constexpr int kFleet = 8;

struct Sim {
  pid_t pid = -1;
  std::string path;
};

Sim StartSim() {
  Sim sim;
  sim.pid = bench::StartLineRateSim(sim.path);
  return sim;
}

void StopSim(Sim& sim) {
  if (sim.pid <= 0) return;
  kill(sim.pid, SIGTERM);
  waitpid(sim.pid, nullptr, 0);
  sim.pid = -1;
}

struct Result {
  bool ok = false;
  double wallMs = 0, cpuMs = 0;
};

// rm640 write plan.420 --verify with a --port per radio, run in dir; its own CPU time.
Result Write(const std::string& dir, const std::vector<Sim>& sims) {
  std::vector<std::string> args = {RM640_BINARY, "write", "plan.420", "--verify"};
  for (const Sim& s : sims) {
    args.push_back("--port");
    args.push_back(s.path);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Result r;
  const double t0 = NowMs();
  pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(dir.c_str()) != 0) _exit(127);
    execv(RM640_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.wallMs = NowMs() - t0;
  r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

void Print(const char* name, const Result& r) {
  std::printf("%-28s %s  wall %8.1f ms  CPU %7.1f ms = %5.2f %% of one core\n", name, r.ok ? "verified" : "FAILED  ",
              r.wallMs, r.cpuMs, 100.0 * r.cpuMs / r.wallMs);
}

}  // namespace

int main() {
  char dir[] = "/tmp/rm640-bench-fleet-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  rm::RadioModel model;
  model.NewModel(true);
  const std::vector<uint8_t> plan = rm::EncodeDataFile(model);
  rm::PosixDisk disk;
  if (!disk.WriteFileAtomic(std::string(dir) + "/plan.420", plan.data(), plan.size()).ok) return 1;

  std::vector<Sim> sims;
  for (int i = 0; i < kFleet; ++i) {
    sims.push_back(StartSim());
    if (sims.back().path.empty()) {
      std::fprintf(stderr, "bench_fleet: cannot start %s\n", RM640_RADIOSIM);
      return 1;
    }
  }
  std::printf("write --verify at 4800 baud 8N2 (rm640-radiosim --line-rate)\n");
  const Result one = Write(dir, {sims[0]});
  Print("one radio", one);
  const Result eight = Write(dir, sims);
  Print("eight radios at once", eight);
  if (one.ok && eight.ok) std::printf("eight / one: %.3f x the time\n", eight.wallMs / one.wallMs);
  for (Sim& s : sims) StopSim(s);
  std::string cleanup = std::string("rm -rf ") + dir;
  return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}

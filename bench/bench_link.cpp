// A whole read and a whole write over a real termios line against rm640-radiosim pacing
// its bytes at the 4800 baud 8N2 line rate. Prints, for each: elapsed time against the
// time the line itself needs for the bytes exchanged, the hand-over gaps between the
// bytes the PC sends, and the CPU time used. Asserts nothing.
//
//   build-bench/bench_link
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux_clock.h"
#include "platform/linux_serial.h"
#include "protocol/radio_link.h"
#include "protocol/radio_transfer.h"

#include "process_clock.h"
#include "radiosim_child.h"

namespace {

using bench::CpuNs;
using bench::NowMs;

// 8N2 puts 11 bits on the line for a byte: 1 start, 8 data and 2 stop. At 4800 bits a second that
// is about 2.2917 ms.
constexpr double kLineByteMs = 11.0 * 1000.0 / 4800.0;

// Sent bytes keep their times because Run works out the gaps between them; received bytes only add
// to the total.
struct Counter : rm::LinkObserver {
  std::vector<uint64_t> sentUs;
  long received = 0;
  void Sent(uint8_t, uint64_t us) override { sentUs.push_back(us); }
  void Received(uint8_t, uint64_t) override { ++received; }
};

// Says yes to the first question and no to the password; a failure gives up.
struct Quiet : rm::TransferDialogs {
  void FixedCallNotProgrammed() override {}
  bool Confirm(rm::TransferDirection) override { return true; }
  void CheckingModel() override {}
  bool OverwriteOtherModel() override { return true; }
  void ModelTypeMismatch() override {}
  void PortFailed(const rm::PortProblem&) override {}
  bool RetryConnection() override { return false; }
  bool RetryModelName() override { return false; }
  rm::WritePasswordAnswer AskWritePassword() override { return {}; }
  bool EnterReadPassword(std::array<uint8_t, rm::kPasswordSize>&) override { return false; }
  void PasswordRefused() override {}
  void ProgressOpen(rm::TransferDirection) override {}
  void BeforeBlock() override {}
  void ProgressBlock(int) override {}
  void Finished(rm::TransferDirection) override {}
};

// RUSAGE_SELF covers this process alone, so the simulator, a separate process, adds nothing to the
// figure.
double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

bool Run(const char* name, rm::TransferDirection direction, rm::RadioTransfer& transfer, Counter& counter,
         rm::LinuxClock& clock) {
  // The same counter serves the read and the write, so it is emptied before each transfer.
  counter.sentUs.clear();
  counter.received = 0;
  const double cpu0 = CpuMs();
  const uint64_t t0 = clock.MonotonicUs();
  const rm::TransferOutcome outcome = transfer.Run(direction);
  const double elapsedMs = (clock.MonotonicUs() - t0) / 1000.0;
  const double cpuMs = CpuMs() - cpu0;
  if (outcome != rm::TransferOutcome::Done) {
    std::printf("%s: did not complete\n", name);
    return false;
  }
  const long bytes = static_cast<long>(counter.sentUs.size()) + counter.received;
  // Bytes of both directions are added up as if they took turns on the line: 480 bytes in all need
  // 1100 ms. An elapsed / line ratio near 1 means the line was hardly ever idle.
  const double lineMs = bytes * kLineByteMs;
  std::vector<double> gaps, backToBack;
  // Starting at 1 pairs each byte with the one before it; with no bytes or a single one there are
  // no gaps, and the figures below print as 0.
  for (size_t i = 1; i < counter.sentUs.size(); ++i) {
    const double g = (counter.sentUs[i] - counter.sentUs[i - 1]) / 1000.0;
    gaps.push_back(g);
    // 10 ms is a little over four byte times, and a longer gap counts as a pause between frames. A
    // gap of 2300 us (2.3 ms) goes into both lists, one of 25 ms into gaps only.
    if (g < 10.0) backToBack.push_back(g);
  }
  std::sort(gaps.begin(), gaps.end());
  std::sort(backToBack.begin(), backToBack.end());
  // Expects a sorted list, hence the two sorts above; the front and back taken as minimum and
  // maximum rely on them too.
  auto median = [](const std::vector<double>& v) { return v.empty() ? 0.0 : v[v.size() / 2]; };
  std::printf("%-6s bytes %5ld (PC %5zu, radio %5ld)  line %8.1f ms  elapsed %8.1f ms  ratio %.4f\n", name, bytes,
              counter.sentUs.size(), counter.received, lineMs, elapsedMs, elapsedMs / lineMs);
  std::printf(
      "       hand-over gaps: min %.3f ms  median %.3f ms (all %zu)  median %.3f ms (within frames, %zu)  max within "
      "%.3f ms\n",
      gaps.empty() ? 0.0 : gaps.front(), median(gaps), gaps.size(), median(backToBack), backToBack.size(),
      backToBack.empty() ? 0.0 : backToBack.back());
  std::printf("       CPU %.1f ms = %.2f %% of elapsed\n", cpuMs, 100.0 * cpuMs / elapsedMs);
  return true;
}

// Reads what the program writes until text appears or ms pass; true when it appeared.
bool WaitFor(int fd, const std::string& text, double ms, std::string& seen) {
  const double end = NowMs() + ms;
  while (NowMs() < end) {
    // The search covers all of seen, so text split over two reads is found, and text left from an
    // earlier call matches at once.
    if (seen.find(text) != std::string::npos) return true;
    pollfd p{fd, POLLIN, 0};
    // Waiting in slices of 20 ms lets the loop look at the deadline again even when the program
    // writes nothing.
    if (poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
    // Answer the keyboard-protocol probe as a terminal without the kitty protocol would.
    static bool answered = false;
    // The probe stays in seen, so without the static flag each later read, in this call or the
    // next, would send the reply again.
    if (!answered && seen.find("\x1b[c") != std::string::npos) {
      const char reply[] = "\x1b[?62;22c";
      if (write(fd, reply, sizeof reply - 1) < 0) return false;
      answered = true;
    }
  }
  // The last read may have brought the text just as the time ran out.
  return seen.find(text) != std::string::npos;
}

// The real program in a pseudo-terminal, reading the simulated radio from the menu: the
// CPU it uses from the Enter that starts the read to the "Done" box, screens included.
void WholeProgramRead(const std::string& port) {
  char dir[] = "/tmp/rm640-bench-link-XXXXXX";
  if (!mkdtemp(dir)) return;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(dir) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    execl(RM640_BINARY, RM640_BINARY, "--com1", port.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit ends the child without flushing stdio buffers copied from
    // the parent.
    _exit(127);
  }
  std::string seen;
  // From here each step runs only if the one before it succeeded, so no key is sent to a screen
  // that never appeared.
  bool ok = WaitFor(master, "VRT-58M RADIO PROGRAMMING SOFTWARE", 5000, seen);
  auto send = [&](const char* keys) { return write(master, keys, std::strlen(keys)) >= 0; };
  ok = ok && send("\r") && WaitFor(master, "Model Name", 5000, seen);
  // In xterm's encoding these keys are F12 and then the right arrow three times.
  ok = ok && send("\x1b[24~\x1b[C\x1b[C\x1b[C") && WaitFor(master, "Read from radio", 5000, seen);
  ok = ok && send("r") && WaitFor(master, "Read data from the radio.", 5000, seen);
  // Emptied so that the size printed below counts only the output of the read itself.
  seen.clear();
  // Both starting values are taken before the Enter is sent, so the first work it causes is
  // included.
  const long long cpu0 = CpuNs(pid);
  const double t0 = NowMs();
  ok = ok && send("\r") && WaitFor(master, "Done reading the radio data.", 30000, seen);
  const double elapsed = NowMs() - t0;
  const double cpuMs = static_cast<double>(CpuNs(pid) - cpu0) / 1e6;
  if (ok)
    std::printf(
        "rm640 read from the menu: elapsed %.1f ms, CPU %.1f ms = %.2f %% of elapsed, %zu bytes to the terminal\n",
        elapsed, cpuMs, 100.0 * cpuMs / elapsed, seen.size());
  else
    std::printf("rm640 read from the menu: did not complete\n");
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  // The directory is the program's working directory, so it goes only after the program has ended
  // and been reaped.
  std::string cleanup = std::string("rm -rf ") + dir;
  if (std::system(cleanup.c_str()) != 0) return;
}

}  // namespace

int main() {
  std::string path;
  pid_t sim = bench::StartLineRateSim(path);
  if (sim <= 0 || path.empty()) {
    std::fprintf(stderr, "bench_link: cannot start %s\n", RM640_RADIOSIM);
    return 1;
  }
  rm::LinuxClock clock;
  rm::LinuxSerial serial;
  // The lambda holds path by reference, so path has to outlive the link.
  rm::RadioLink link(&serial, clock, [&] { return path; });
  Counter counter;
  link.SetObserver(&counter);
  rm::RadioModel model;
  Quiet quiet;
  rm::RadioTransfer transfer(model, link, quiet);
  std::printf("against %s at 4800 baud 8N2 (%.4f ms a byte), FastTimer pause %.4f ms\n", path.c_str(), kLineByteMs,
              rm::kFastTimerUs / 1000.0);
  // One transfer, and with it one model and one link, serves both directions; if the read fails,
  // the write is not tried.
  bool ok = Run("read", rm::TransferDirection::Read, transfer, counter, clock) &&
            Run("write", rm::TransferDirection::Write, transfer, counter, clock);
  // Uses the same simulator, which therefore has to run until this returns. Its outcome is only
  // printed and does not change the exit status.
  WholeProgramRead(path);
  kill(sim, SIGTERM);
  waitpid(sim, nullptr, 0);
  return ok ? 0 : 1;
}

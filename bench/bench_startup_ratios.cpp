// Start-up of the real program against references, interleaved run by run: `--version`,
// every subcommand up to where its own work begins (given input it refuses at once, and
// its --help) and four whole commands against a plain C++ program that prints a line; the
// first frame in a pseudo-terminal and the memory in use on the main screen against the
// ncurses program of the terminal-output comparison showing a screen. Prints medians and
// their ratios, and the exit status of each command; asserts nothing.
//
//   build-bench/bench_startup_ratios [runs]   (21 by default)
#include <fcntl.h>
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
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli/data_images.h"
#include "process_clock.h"
#include "screen_file.h"

namespace {

using bench::NowMs;

const char* const kTitle = "VRT-58M RADIO PROGRAMMING SOFTWARE";

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Wall time of one run to its end, output thrown away; its exit status in status.
double RunMs(const std::vector<std::string>& argv, const std::string& dir, int* status = nullptr) {
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  const double ms = NowMs() - start;
  if (status) *status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return ms;
}

struct Interactive {
  double firstFrameMs = -1;
  long rssKb = -1;
};

long StatusKb(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}

// Forks the program in an 80x25 pseudo-terminal, times the first output that holds
// marker, lets it settle, takes its resident memory and ends it.
Interactive RunInteractive(const std::vector<std::string>& argv, const std::string& dir, const char* marker) {
  Interactive r;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  int master = -1;
  const double start = NowMs();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  std::string seen;
  while (NowMs() - start < 5000) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[8192];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    if (seen.find(marker) != std::string::npos) {
      r.firstFrameMs = NowMs() - start;
      break;
    }
  }
  // Settled on its screen: what it keeps in memory while the user works.
  const double until = NowMs() + 150;
  while (NowMs() < until) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) {
      char buf[8192];
      if (read(master, buf, sizeof buf) <= 0) break;
    }
  }
  r.rssKb = StatusKb(pid, "VmRSS:");
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
  std::string dir = (std::filesystem::temp_directory_path() / "rm640-start-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  const std::string data = dir + "/A.420", other = dir + "/B.420", json = dir + "/A.json";
  {
    const std::vector<uint8_t> a = rm::test::RichDataFile(), b = rm::test::NewDataFile(rm::kVariantF2);
    std::ofstream(data, std::ios::binary)
        .write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
    std::ofstream(other, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  RunMs({"/bin/sh", "-c", std::string(RM640_BINARY) + " export A.420 > A.json"}, dir);
  // The ncurses program shows the title screen's text.
  const std::string screens = dir + "/screens";
  {
    rm::bench::ShownScreen s;
    for (size_t i = 0; kTitle[i] != 0; ++i) s.cells[5 * rm::bench::kCols + 22 + static_cast<int>(i)].glyph = kTitle[i];
    rm::bench::WriteScreens(screens.c_str(), {s});
  }

  // Inputs refused at once: a data file of the wrong size, JSON cut short, a port that is not there.
  std::ofstream(dir + "/short.420") << "x\n";
  std::ofstream(dir + "/short.json") << "{\n";

  struct Pair {
    const char* name;
    std::vector<std::string> ours;
  };
  struct Section {
    const char* title;
    std::vector<Pair> pairs;
  };
  const std::string bin = RM640_BINARY;
  const Section sections[] = {
      {"start-up to the command's own work (given input it refuses at once)",
       {
           {"--version", {bin, "--version"}},
           {"read, no such port", {bin, "read", "--port", "/nonexistent", "-o", "X.420"}},
           {"write, no such port", {bin, "write", "A.420", "--port", "/nonexistent"}},
           {"report short.420", {bin, "report", "short.420"}},
           {"diff short.420 B.420", {bin, "diff", "short.420", "B.420"}},
           {"export short.420", {bin, "export", "short.420"}},
           {"import short.json -o C", {bin, "import", "short.json", "-o", "C.420"}},
           {"get short.420 PATH", {bin, "get", "short.420", "Mode.Test Mode"}},
           {"set short.420 PATH=V", {bin, "set", "short.420", "Mode.Test Mode=true"}},
       }},
      {"start-up to the command's help",
       {
           {"read --help", {bin, "read", "--help"}},
           {"write --help", {bin, "write", "--help"}},
           {"report --help", {bin, "report", "--help"}},
           {"diff --help", {bin, "diff", "--help"}},
           {"export --help", {bin, "export", "--help"}},
           {"import --help", {bin, "import", "--help"}},
           {"get --help", {bin, "get", "--help"}},
           {"set --help", {bin, "set", "--help"}},
       }},
      {"whole command (start-up and work): A.420 is a rich data file, B.420 New data",
       {
           {"export A.420", {bin, "export", "A.420"}},                            // its JSON on standard output
           {"import A.json -o C.420", {bin, "import", "A.json", "-o", "C.420"}},  // a durable save: two fsyncs
           {"import A.json -o -", {bin, "import", "A.json", "-o", "-"}},          // the same to standard output
           {"diff A.420 B.420", {bin, "diff", "A.420", "B.420"}},                 // every field that differs
           {"report A.420", {bin, "report", "A.420"}},                            // the report as text
       }},
  };
  const std::vector<std::string> plain = {RM640_PLAIN_REFERENCE, "--version"};

  std::printf("start-up, median of %d runs each, interleaved with the reference\n", runs);
  for (const Section& section : sections) {
    std::printf("\n%s\n\n", section.title);
    std::printf("| %-24s | %9s | %15s | %5s | %4s |\n", "command", "ours ms", "plain C++ ms", "ratio", "exit");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(26, '-').c_str(), std::string(11, '-').c_str(),
                std::string(17, '-').c_str(), std::string(7, '-').c_str(), std::string(6, '-').c_str());
    for (const Pair& p : section.pairs) {
      std::vector<double> ours, theirs, ratios;
      int status = 0;
      RunMs(p.ours, dir, &status);  // warm-up
      RunMs(plain, dir);
      for (int i = 0; i < runs; ++i) {
        const double a = RunMs(p.ours, dir);
        const double b = RunMs(plain, dir);
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
      }
      std::printf("| %-24s | %9.2f | %15.2f | %5.2f | %4d |\n", p.name, Median(ours), Median(theirs), Median(ratios),
                  status);
    }
  }

  std::vector<double> ourFrame, theirFrame, frameRatios, ourRss, theirRss;
  for (int i = 0; i < runs; ++i) {
    const Interactive a = RunInteractive({bin}, dir, kTitle);
    const Interactive b = RunInteractive({RM640_NCURSES_REFERENCE, screens}, dir, kTitle);
    if (a.firstFrameMs < 0 || b.firstFrameMs < 0) {
      std::fprintf(stderr, "no first frame\n");
      return 1;
    }
    ourFrame.push_back(a.firstFrameMs);
    theirFrame.push_back(b.firstFrameMs);
    frameRatios.push_back(a.firstFrameMs / b.firstFrameMs);
    ourRss.push_back(static_cast<double>(a.rssKb));
    theirRss.push_back(static_cast<double>(b.rssKb));
  }
  std::printf("\n| %-24s | %9s | %15s | %5s |\n", "interactive", "ours", "ncurses", "ratio");
  std::printf("|%s|%s|%s|%s|\n", std::string(26, '-').c_str(), std::string(11, '-').c_str(),
              std::string(17, '-').c_str(), std::string(7, '-').c_str());
  std::printf("| %-24s | %9.2f | %15.2f | %5.2f |\n", "first frame after fork ms", Median(ourFrame), Median(theirFrame),
              Median(frameRatios));
  std::printf("| %-24s | %9.0f | %15.0f | %5.2f |\n", "resident memory kB", Median(ourRss), Median(theirRss),
              Median(ourRss) / Median(theirRss));
  std::filesystem::remove_all(dir);
  return 0;
}

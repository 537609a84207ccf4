// The report drawn as a PDF (report --pdf) against the same report as text, run by the
// real program side by side on a data file of 13 pages (ten systems in use). Prints the
// median wall time of each and their ratio; asserts nothing. The PDF is saved as every
// file is (flushed to the disk, then renamed), so the disk under DIR counts: give a
// tmpfs directory to see the drawing alone.
//
//   build-bench/bench_report_pdf [runs] [DIR]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "model/radio_model.h"
#include "process_clock.h"

extern char** environ;

namespace {

// Five trunking and five conventional systems with names, repeaters and groups.
std::vector<uint8_t> ThirteenPageFile() {
  rm::RadioModel m;
  m.SetVariant(rm::kVariantF2);
  m.NewModel(true);
  for (int s = 0; s < 10; ++s) {
    const bool trunking = s % 2 == 0;
    m.InitSystem(s, trunking ? rm::kFormatTrunking : rm::kFormatConventional);
    m.SetSystemName(s, std::string("SYSTEM ") + static_cast<char>('0' + s));
    m.OpenSystemTable(s);
    for (int r = 0; r < 10; ++r) {
      const std::string rx = std::to_string(471 + r) + ".0125", tx = std::to_string(476 + r) + ".0125";
      const rm::RecordKind kind = trunking ? rm::RecordKind::Repeater : rm::RecordKind::ConventionalGroup;
      m.StoreFrequency(kind, r, rm::FrequencyWhich::Receive, rx);
      m.StoreFrequency(kind, r, rm::FrequencyWhich::Transmit, tx);
    }
    m.CloseSystemTable(s);
  }
  return rm::EncodeDataFile(m);
}

// Runs the program in dir with args; the wall time in ms, or -1 when it failed.
double Run(const std::string& dir, std::vector<std::string> args) {
  args.insert(args.begin(), RM640_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  const double start = bench::NowMs();
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, RM640_BINARY, &actions, nullptr, argv.data(), environ) == 0)
    while (waitpid(pid, &status, 0) < 0) {
    }
  const double ms = bench::NowMs() - start;
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
  std::string where = std::string(argc > 2 ? argv[2] : "/tmp") + "/rm640-bench-XXXXXX";
  char* dir = where.data();
  if (!mkdtemp(dir)) return 1;
  const std::string file = std::string(dir) + "/RICH.420";
  const std::vector<uint8_t> bytes = ThirteenPageFile();
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) return 1;

  std::vector<double> text, pdf;
  for (int i = 0; i < runs; ++i) {
    const double t = Run(dir, {"report", "RICH.420"});
    const double p = Run(dir, {"report", "RICH.420", "--pdf", "RICH.pdf", "--paper", "a4"});
    if (t < 0 || p < 0) {
      std::fprintf(stderr, "bench_report_pdf: the report failed\n");
      return 1;
    }
    text.push_back(t);
    pdf.push_back(p);
  }
  const double mt = Median(text), mp = Median(pdf);
  std::printf("report of 13 pages in %s, median of %d runs: text %.1f ms, --pdf %.1f ms, ratio %.2f (target < 3)\n",
              argc > 2 ? argv[2] : "/tmp", runs, mt, mp, mp / mt);
  std::remove((std::string(dir) + "/RICH.pdf").c_str());
  std::remove(file.c_str());
  rmdir(dir);
  return 0;
}

// The report drawn as a PDF (report --pdf) against the same report as text, run by the
// real program side by side, in turns, on a data file of 13 pages (ten systems in use).
// Three runs a turn:
//   text, stdout to /dev/null   rm640 report RICH.420 >/dev/null
//   text, stdout to a file      rm640 report RICH.420 >DIR/RICH.txt, the file new each time
//   pdf                         rm640 report RICH.420 --pdf RICH.pdf: a new file in DIR,
//                               flushed to the disk, then renamed, as every file is saved
// The ratio that counts sets the PDF against the text written to a file in the same
// directory, so that both sides end in a file there; only the PDF's is flushed, as only
// a saved file is. Prints the median wall time and the median CPU time (user and
// system, less moved by a busy machine) of each; asserts nothing. The disk under DIR
// counts: give a tmpfs directory to see the drawing alone.
//
//   build-bench/bench_report_pdf [runs] [DIR]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile/data_file.h"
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

struct Timing {
  double wallMs = -1, cpuMs = -1;  // -1 when the run failed
};

// Runs the program in dir with args, its standard output going to stdoutPath.
Timing Run(const std::string& dir, std::vector<std::string> args, const std::string& stdoutPath) {
  args.insert(args.begin(), RM640_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  const double start = bench::NowMs();
  pid_t pid;
  int status = -1;
  rusage usage{};
  if (posix_spawn(&pid, RM640_BINARY, &actions, nullptr, argv.data(), environ) == 0)
    while (wait4(pid, &status, 0, &usage) < 0) {
    }
  Timing t;
  t.wallMs = bench::NowMs() - start;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Timing{};
  t.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  return t;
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

  const std::string textFile = std::string(dir) + "/RICH.txt";
  struct Side {
    const char* what;
    std::vector<double> wall, cpu;
  } toNull{"text, stdout to /dev/null", {}, {}}, toFile{"text, stdout to a new file in DIR", {}, {}},
      pdf{"pdf, a new file in DIR, flushed and renamed", {}, {}};
  auto keep = [](Side& side, const Timing& t) {
    side.wall.push_back(t.wallMs);
    side.cpu.push_back(t.cpuMs);
    return t.wallMs >= 0;
  };
  for (int i = 0; i < runs; ++i) {
    std::remove(textFile.c_str());
    const bool ok = keep(toNull, Run(dir, {"report", "RICH.420"}, "/dev/null")) &&
                    keep(toFile, Run(dir, {"report", "RICH.420"}, textFile)) &&
                    keep(pdf, Run(dir, {"report", "RICH.420", "--pdf", "RICH.pdf", "--paper", "a4"}, "/dev/null"));
    if (!ok) {
      std::fprintf(stderr, "bench_report_pdf: the report failed\n");
      return 1;
    }
  }
  std::printf("report of 13 pages in %s, median of %d runs each, taken in turns:\n", argc > 2 ? argv[2] : "/tmp", runs);
  for (const Side* side : {&toNull, &toFile, &pdf})
    std::printf("  %-46s wall %5.2f ms  cpu %5.2f ms\n", side->what, Median(side->wall), Median(side->cpu));
  std::printf("  pdf / text to a file: wall %.2f, cpu %.2f (target < 3)\n", Median(pdf.wall) / Median(toFile.wall),
              Median(pdf.cpu) / Median(toFile.cpu));
  std::printf("  pdf / text to /dev/null: wall %.2f, cpu %.2f\n", Median(pdf.wall) / Median(toNull.wall),
              Median(pdf.cpu) / Median(toNull.cpu));
  std::remove((std::string(dir) + "/RICH.pdf").c_str());
  std::remove(textFile.c_str());
  std::remove(file.c_str());
  rmdir(dir);
  return 0;
}

// export, import, get and set of one data file: the time each takes in the process, and
// through the real program against the program's own start-up (`rm640 --version`).
// Prints medians; asserts nothing.
//
//   build-bench/bench_field_commands
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/channel_plan.h"
#include "cli/data_images.h"
#include "cli/field_commands.h"
#include "cli/image_json.h"
#include "cli/run_program.h"
#include "cli/valid_images.h"

#include "process_clock.h"

namespace {

using bench::NowMs;

// The middle is the element at size / 2 after sorting: index 20 of 41, a true middle, and index
// 100 of 200, the upper of the two middle values. runs must be at least 1, since the result is
// indexed without a check for an empty list.
double Median(int runs, const std::function<void()>& f) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const double t = NowMs();
    f();
    ms.push_back(NowMs() - t);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  const std::vector<uint8_t> file = rm::test::RandomValidDataFile(7);
  const std::string json = rm::ExportJson(file);
  const std::string plan = rm::ExportChannelPlan(file);
  const std::vector<std::string> paths = {"System 1.Format", "Optional Feature.Dwell Time",
                                          "Test Frequency.Channel 1.Receive"};
  const std::vector<std::string> sets = {"Optional Feature.Dwell Time=9", "Embedded message 1=HELLO"};
  std::vector<uint8_t> out;
  std::vector<std::string> values;
  std::string error;

  std::printf("in the process (median of 200, a random valid data file, %zu bytes of JSON):\n", json.size());
  const struct {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"export JSON", [&] { rm::ExportJson(file); }},
      {"import JSON", [&] { rm::ImportJson(json, out, error); }},
      {"export CSV", [&] { rm::ExportChannelPlan(file); }},
      {"import CSV", [&] { rm::ImportChannelPlan(plan, file, out, error); }},
      {"get 3 fields", [&] { rm::GetFields(file, paths, values, error); }},
      {"set 2 fields", [&] { rm::SetFields(file, sets, out, error); }},
  };
  for (const auto& s : steps) std::printf("  %-14s %7.3f ms\n", s.what, Median(200, s.run));

  // The real program in a scratch directory.
  char dir[] = "/tmp/rm640-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so dir has to be a writable array and holds the real name
  // from here on.
  if (!mkdtemp(dir)) return 1;
  rm::test::WriteBytes(std::string(dir) + "/A.420", file);
  std::FILE* f = std::fopen((std::string(dir) + "/a.json").c_str(), "w");
  if (!f) return 1;
  std::fputs(json.c_str(), f);
  // Closing flushes the JSON to the file, which has to be complete before the import command below
  // reads it.
  std::fclose(f);
  auto run = [&](std::vector<std::string> args) { return Median(41, [&] { rm::test::RunProgram(dir, args); }); };
  // Taken once, before the commands, and used as the baseline for each of them.
  const double startup = run({"--version"});
  std::printf("the program (median of 41 runs): start-up (--version) %.2f ms\n", startup);
  std::printf("  (-o writes through a flushed temporary file renamed over the old one)\n");
  // A.420 and a.json serve only as inputs; the -o commands write b.json, B.420 and C.420. Repeated
  // runs thus start from the same input, and from the second run on an output replaces the one
  // before.
  const struct {
    const char* what;
    std::vector<std::string> args;
  } commands[] = {
      {"export", {"export", "A.420"}},
      {"export -o", {"export", "A.420", "-o", "b.json"}},
      {"import -o", {"import", "a.json", "-o", "B.420"}},
      {"get", {"get", "A.420", "Optional Feature.Dwell Time"}},
      {"set -o", {"set", "A.420", "Optional Feature.Dwell Time=9", "-o", "C.420"}},
  };
  for (const auto& c : commands) {
    const double ms = run(c.args);
    // With a start-up of 2.00 ms, a command that takes 5.00 ms prints as +3.00 ms and x2.50.
    std::printf("  %-10s %6.2f ms: %+.2f ms beyond start-up (x%.2f)\n", c.what, ms, ms - startup, ms / startup);
  }
  // rmdir removes only an empty directory, so a command that writes a new file name needs that
  // name added here.
  for (const char* name : {"A.420", "a.json", "b.json", "B.420", "C.420"})
    unlink((std::string(dir) + "/" + name).c_str());
  rmdir(dir);
  return 0;
}

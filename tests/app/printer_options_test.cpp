// Where print jobs go, as chosen by rm640.conf and the command line.
#include <gtest/gtest.h>

#include <fstream>

#include "config/options.h"
#include "platform/posix_disk.h"
#include "support/harness.h"

namespace rm::test {
namespace {

TEST(PrinterOptions, CommandLineWinsOverTheConfigurationFile) {
  struct Case {
    const char* conf;
    std::vector<const char*> args;
    const char* printer;
    // The two settings are not plainly overlaid. --printer lab drops a print_to that came from the
    // file, giving "lab" and "", while --print-to out.txt leaves printer = office standing beside
    // it. Given together on the command line, both are kept.
    const char* printTo;
  } cases[] = {
      {"", {}, "", ""},
      {"printer = office\n", {}, "office", ""},
      {"print_to = /tmp/jobs.txt\n", {}, "", "/tmp/jobs.txt"},
      {"printer = office\n", {"--printer", "lab"}, "lab", ""},
      {"print_to = /tmp/jobs.txt\n", {"--printer", "lab"}, "lab", ""},
      {"printer = office\n", {"--print-to", "out.txt"}, "office", "out.txt"},
      {"", {"--printer", "lab", "--print-to", "out.txt"}, "lab", "out.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conf + std::string(" ") + std::to_string(c.args.size()));
    TempDir dir;
    std::ofstream(dir.File("rm640.conf")) << c.conf;
    Options o;
    std::string warnings, message;
    PosixDisk disk;
    // The file has to be loaded first: both calls write into the same Options, and the command
    // line overrides what it finds there.
    LoadConfigFile(disk, dir.File("rm640.conf"), o, warnings);
    // The first element is the program name, as in a real argv; the arguments of the case follow
    // it.
    std::vector<const char*> argv{"rm640"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, message), ParseResult::Run);
    EXPECT_EQ(o.printer, c.printer);
    EXPECT_EQ(o.printTo, c.printTo);
    EXPECT_EQ(warnings, "");
  }
}

}  // namespace
}  // namespace rm::test

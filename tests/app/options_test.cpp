/*
 * Runs LoadConfigFile through a real PosixDisk on paths made in a temporary directory, and checks
 * both the option fields and the exact warning text. One test mixes good and bad lines in a file;
 * the other gives paths with no regular file behind them. A field that the file does not set keeps
 * its default.
 */
#include "config/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix_disk.h"
#include "support/harness.h"

namespace rm::test {
namespace {

TEST(ConfigFile, KeysCommentsAndBadLines) {
  TempDir dir;
  const std::string path = dir.File("rm640.conf");
  // Binary mode keeps the \r\n as written, so com1 shows that a trailing comment and the carriage
  // return both stay out of the value.
  std::ofstream(path, std::ios::binary) << "# serial\n"
                                           "com1 = /dev/ttyUSB0   # the cable\r\n"
                                           "printer=office\n"
                                           "nonsense\n"
                                           "colour = red\n"
                                           "access_code = ABC";  // no line end
  PosixDisk disk;
  Options o;
  std::string warnings;
  LoadConfigFile(disk, path, o, warnings);
  EXPECT_EQ(o.com1, "/dev/ttyUSB0");
  EXPECT_EQ(o.com2, "/dev/ttyS1");
  EXPECT_EQ(o.printer, "office");
  EXPECT_EQ(o.accessCode, "ABC");
  // Line numbers count the comment line as well: "nonsense" is the fourth line, colour the fifth.
  EXPECT_EQ(warnings, path + ":4: expected key = value\n" + path + ":5: unknown key colour\n");
}

TEST(ConfigFile, NothingReadableInItsPlace) {
  TempDir dir;
  // Opening a FIFO for reading blocks while it has no writer, so a loader that simply opened the
  // path would hang here.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("dir"));
  struct Case {
    std::string path;
    bool warned;
  } cases[] = {{dir.File("missing"), false}, {dir.File("fifo"), true}, {dir.File("dir"), true}};
  PosixDisk disk;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Options o;
    std::string warnings;
    LoadConfigFile(disk, c.path, o, warnings);
    EXPECT_EQ(warnings, c.warned ? c.path + ": cannot be read, ignored\n" : "");
    EXPECT_EQ(o.com1, "/dev/ttyS0");
  }
}

}  // namespace
}  // namespace rm::test

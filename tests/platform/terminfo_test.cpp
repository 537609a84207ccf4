/*
 * Checks the terminfo lookup against the entries installed on the machine: which terminal names
 * are found, whether an entry reports back-colour erase, which buffers the parser refuses and in
 * what order directories are searched. The tests share one directory list built without overrides,
 * and they read real entries below /lib/terminfo.
 */
#include "platform/terminfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/harness.h"

namespace rm::test {
namespace {

const std::vector<std::string> kSystem = TerminfoDirectories(nullptr, nullptr, nullptr);

TEST(Terminfo, BackColourEraseFromTheSystemsEntries) {
  struct Case {
    const char* term;
    bool found, bce;
  } cases[] = {{"xterm-256color", true, true},     {"screen", true, false},      {"linux", true, true},
               {"no-such-terminal", false, false}, {"../x/xterm", false, false}, {".hidden", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TerminfoFlags flags;
    // Starts as the opposite of the expected value, so a load that succeeds without writing the
    // flag is caught.
    flags.backColorErase = !c.bce;
    EXPECT_EQ(LoadTerminfo(c.term, kSystem, flags), c.found);
    if (c.found) {
      EXPECT_EQ(flags.backColorErase, c.bce);
    }
  }
}

TEST(Terminfo, MalformedEntriesAreRefused) {
  std::ifstream in("/lib/terminfo/x/xterm-256color", std::ios::binary);
  const std::vector<uint8_t> entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(entry.size(), 100u);
  TerminfoFlags flags;
  EXPECT_TRUE(ParseTerminfo(entry.data(), entry.size(), flags));
  EXPECT_FALSE(ParseTerminfo(entry.data(), 11, flags)) << "shorter than the header";
  EXPECT_FALSE(ParseTerminfo(entry.data(), 40, flags)) << "booleans cut off";
  std::vector<uint8_t> wrongMagic = entry;
  wrongMagic[0] ^= 1;
  EXPECT_FALSE(ParseTerminfo(wrongMagic.data(), wrongMagic.size(), flags));
}

TEST(Terminfo, SearchOrderAsNcursesHasIt) {
  // The empty element in "/a::/b" stands for the system directories, which therefore land between
  // /a and /b.
  const std::vector<std::string> dirs = TerminfoDirectories("/t", "/home/u", "/a::/b");
  const std::vector<std::string> expected = {
      "/t", "/home/u/.terminfo", "/a", "/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo", "/b"};
  EXPECT_EQ(dirs, expected);
  // An entry in a private directory wins over the system's, in either naming scheme.
  TempDir dir;
  // 78 is the hexadecimal code of 'x', the other way to name the subdirectory. The screen entry is
  // stored there as xterm-256color, so a false flag below proves that the private copy was read,
  // as the system's own entry has it set.
  std::filesystem::create_directories(dir.File("78"));
  std::filesystem::copy_file("/lib/terminfo/s/screen", dir.File("78/xterm-256color"));
  std::vector<std::string> mine = {dir.path()};
  mine.insert(mine.end(), kSystem.begin(), kSystem.end());
  TerminfoFlags flags;
  ASSERT_TRUE(LoadTerminfo("xterm-256color", mine, flags));
  EXPECT_FALSE(flags.backColorErase);
}

}  // namespace
}  // namespace rm::test

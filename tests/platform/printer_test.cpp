// The printer as a file, and the text form every destination receives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_printer.h"
#include "platform/print_text.h"
#include "support/harness.h"

namespace rm::test {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(PrintText, LineEndsFormFeedsAndCodePage437) {
  // LF CR becomes LF, form feeds stay, box drawing and accented letters become UTF-8,
  // NUL a blank, a lone CR its PC glyph.
  const std::string job = std::string("\xCD\xCD x\n\r\x82t\xE9\f\n\r") + '\0' + "\r\t" + "\n";
  EXPECT_EQ(PrintJobAsUtf8(job), "\u2550\u2550 x\n\u00e9t\u0398\f\n \u266a\t\n");
}

TEST(FilePrinter, AppendsEachJobAsUtf8) {
  TempDir dir;
  FilePrinter p(dir.File("out.txt"), nullptr);
  ASSERT_TRUE(p.Ready());
  ASSERT_TRUE(p.Print("one", "A\n\r\f").ok);
  ASSERT_TRUE(p.Print("two", "\xB3\n\r").ok);
  EXPECT_EQ(ReadAll(dir.File("out.txt")), "A\n\f\u2502\n");
}

TEST(FilePrinter, NotReadyWhereTheFileCannotBeWritten) {
  TempDir dir;
  EXPECT_FALSE(FilePrinter(dir.File("missing/out.txt"), nullptr).Ready());
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(FilePrinter(dir.File("fifo"), nullptr).Ready()) << "a FIFO nobody reads, without hanging";
  // Root writes through permission bits, so it gets a directory nothing can be created in.
  std::string readOnly = "/proc/rm640-print.txt";
  if (geteuid() != 0) {
    std::filesystem::create_directory(dir.File("ro"));
    std::filesystem::permissions(dir.File("ro"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    readOnly = dir.File("ro/out.txt");
  }
  FilePrinter p(readOnly, nullptr);
  EXPECT_FALSE(p.Ready());
  PrintResult r = p.Print("job", "text");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.reason.empty());
}

TEST(FilePrinter, AFullDiskIsAFailureWithItsReason) {
  FilePrinter p("/dev/full", nullptr);
  ASSERT_TRUE(p.Ready()) << "it opens";
  PrintResult r = p.Print("job", "text\n\r");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "No space left on device");
}

}  // namespace
}  // namespace rm::test
